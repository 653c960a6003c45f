/*
 * Starts a separate saver process again and again, kills it after a random delay and checks that
 * the cache file is always one whole save. Each round continues from the save the previous one
 * left, so the file is also overwritten, not just created. The saver's output tells which saves it
 * had finished.
 */
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "CacheDocuments.h"
#include "EngineFixture.h"
#include "KilledProcess.h"

namespace {

using testsupport::ChildProcess;
using testsupport::CommittedSaves;

class ConfigurationCacheCrashTest : public testsupport::EngineFixture {};

std::string readText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(ConfigurationCacheCrashTest, AProcessKilledWhileSavingLeavesTheLastOrTheNextCache)
{
    const std::filesystem::path cache = dataDir / "ads.data";
    // The fixed seed repeats the same sequence of delays, each from 0 to 2999 microseconds.
    std::minstd_rand random(20261223);
    int onDisk = 0;      // the save the file holds; 0 before the first
    int insideSave = 0;  // kills that left a temporary file behind
    constexpr int rounds = 250;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ChildProcess child;
        ASSERT_EQ(testsupport::spawn({MEDIRUSH_CACHE_SAVER, dataDir.string() + "/", std::to_string(onDisk + 1)}, child),
                  0);
        CommittedSaves saves(child.output);
        // Every fourth round skips the wait, so the kill may also land before the first save is
        // reported.
        if (round % 4 != 0 && !saves.waitForFirst(std::chrono::seconds(20))) {
            ::kill(child.pid, SIGKILL);
            testsupport::waitForExit(child.pid);
            FAIL() << "the saver reported no save";
        }
        ::usleep(static_cast<useconds_t>(random() % 3000));
        ::kill(child.pid, SIGKILL);
        // The child must be gone before the folder is read, or it could still be changing it.
        int status = testsupport::waitForExit(child.pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the saver ended with status " << status;
        // With no save reported, the number from the previous round stands.
        const int committed = saves.last(onDisk);
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dataDir))
            names.push_back(entry.path().filename().string());
        if (names.size() > 1) ++insideSave;

        if (!std::filesystem::exists(cache)) {
            ASSERT_EQ(committed, 0) << "a committed cache is gone";
            continue;
        }
        const std::string text = readText(cache);
        // The kill can fall between replacing the file and reporting it. If 6 was the last save
        // reported, the file may hold 6 or 7; with 7, the next saver starts at 8.
        const int n = text == cachetest::cacheDocumentFor(committed)       ? committed
                      : text == cachetest::cacheDocumentFor(committed + 1) ? committed + 1
                                                                           : -1;
        ASSERT_NE(n, -1) << "the cache holds neither save " << committed << " nor the next (" << text.size()
                         << " bytes)";
        onDisk = n;
    }
    RecordProperty("killsInsideASave", insideSave);
    EXPECT_GT(insideSave, 0) << "no kill landed inside a save: the test did not test anything";
}

}  // namespace
