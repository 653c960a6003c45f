#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "DemoRecord.h"

namespace {

using testsupport::DemoRun;
using testsupport::DemoStory;

const char* const everyTreatment[] = {"Pill Maze", "Eye Drops", "Injection", "Tummy", "Pill Throw", "Bone Fixing"};

// Whatever the seed, an hour of the demo cures with every mini-game, loses one and ends a game.
// An hour takes seconds headless; under the sanitizers the soak below plays four.
class DemoHourTest : public ::testing::TestWithParam<int> {};
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(DemoHourTest);

TEST_P(DemoHourTest, EveryMiniGameIsWonOneIsLostAndAGameEnds)
{
    DemoRun run = testsupport::runDemo("--demo-time 3600 --seed " + std::to_string(GetParam()));
    ASSERT_EQ(run.status, 0) << run.errors;
    DemoStory story = testsupport::readStory(run.dumps);
    EXPECT_EQ(story.unreadable, 0);
    for (const char* treatment : everyTreatment) EXPECT_GE(story.wins[treatment], 1) << treatment;
    EXPECT_GE(story.losses, 1);
    EXPECT_FALSE(story.gameOvers.empty());
}

#if !defined(__SANITIZE_ADDRESS__)
#ifdef NDEBUG
INSTANTIATE_TEST_SUITE_P(Seeds, DemoHourTest, ::testing::Range(1, 13));
#else
INSTANTIATE_TEST_SUITE_P(Seeds, DemoHourTest, ::testing::Values(1, 2, 3));
#endif
#endif

#if defined(__SANITIZE_ADDRESS__)
// The demo plays over 200 treatments (a little over four hours of game time) under
// AddressSanitizer with the leak checker on: no report, no leak at exit, and at every return to
// the waiting room the engine's live nodes and its textures outside the texture cache and the
// labels' kept texts are what they were the first time, once the seated patients and the
// pockets' pictures are counted; other live objects (running actions among them: a sign still
// growing, a patient just seated) stay within a few of their first count. The cache itself holds
// at most one texture per picture file.
TEST(DemoSoakTest, TwoHundredTreatmentsLeaveNoLeakAndTheLiveCountsReturnToTheirBaseline)
{
    DemoRun run = testsupport::runDemo("--demo-time 15000 --seed 7");
    EXPECT_EQ(run.status, 0);
    for (const char* report : {"Sanitizer", "runtime error", "LeakSanitizer"})
        EXPECT_EQ(run.errors.find(report), std::string::npos) << run.errors.substr(0, 20000);
    DemoStory story = testsupport::readStory(run.dumps);
    EXPECT_EQ(story.unreadable, 0);
    EXPECT_GE(story.treatments, 200);
    for (const char* treatment : everyTreatment) EXPECT_GE(story.wins[treatment], 1) << treatment;
    EXPECT_GE(story.gameOvers.size(), 2u);

    long pictureFiles = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(MEDIRUSH_RESOURCE_DIR))
        pictureFiles += entry.path().extension() == ".png" || entry.path().extension() == ".jpg" ? 1 : 0;
    constexpr long runningActionsSlack = 4;
    const DemoStory::Arrival* baseline[2] = {nullptr, nullptr};
    for (const DemoStory::Arrival& arrival : story.arrivals) {
        const DemoStory::Arrival*& first = baseline[arrival.newGame ? 1 : 0];
        auto shown = [](const DemoStory::Arrival& a) { return a.nodes - a.seatedPatients - a.filledPockets; };
        auto others = [](const DemoStory::Arrival& a) { return a.objects - a.nodes - a.textures; };
        if (!first) {
            first = &arrival;
            continue;
        }
        SCOPED_TRACE("waiting room at " + std::to_string(arrival.time) + " s");
        EXPECT_EQ(shown(arrival), shown(*first));
        auto uncached = [](const DemoStory::Arrival& a) { return a.textures - a.cachedTextures - a.keptTexts; };
        EXPECT_EQ(uncached(arrival), uncached(*first));
        EXPECT_LE(arrival.keptTexts, 256);
        EXPECT_LE(others(arrival), others(*first) + runningActionsSlack);
        EXPECT_GE(others(arrival), others(*first) - runningActionsSlack);
        EXPECT_LE(arrival.cachedTextures, pictureFiles);
    }
    ASSERT_TRUE(baseline[0] && baseline[1]) << "the waiting room after a result and after a new game";
    std::printf("baseline in the waiting room: %ld objects, %ld nodes, %ld textures (%ld cached)\n",
                baseline[0]->objects, baseline[0]->nodes, baseline[0]->textures, baseline[0]->cachedTextures);
}
#endif

}  // namespace
