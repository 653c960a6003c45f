#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "DemoRecord.h"
#include "engine/Image.h"

namespace {

namespace fs = std::filesystem;
using testsupport::DemoRun;
using testsupport::runDemo;
using testsupport::runMedirush;

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// From the first launch the demo accepts the notice, presses Play and skips the tutorial by
// touches alone, printing one dump a screen with the engine's live counts; a seed plays the
// same demo every time.
TEST(DemoTest, PlaysFromTheNoticeIntoTheWaitingRoomTheSameWayForOneSeed)
{
    DemoRun run = runDemo("--demo-time 30 --seed 5");
    ASSERT_EQ(run.status, 0);
    ASSERT_GE(run.dumps.size(), 3u);
    EXPECT_TRUE(has(run.dumps[0], "\"scene\":\"MainMenuScene\"")) << run.dumps[0];
    EXPECT_TRUE(has(run.dumps[1], "\"scene\":\"TutorialScene\"")) << run.dumps[1];
    EXPECT_TRUE(has(run.dumps[2], "\"scene\":\"WaitingRoomScene\"")) << run.dumps[2];
    for (const std::string& dump : run.dumps) {
        EXPECT_TRUE(has(dump, "\"inTransition\":false")) << "a change is told once it has settled: " << dump;
        EXPECT_TRUE(has(dump, "\"live\":{\"objects\":")) << dump;
    }
    EXPECT_EQ(runDemo("--demo-time 30 --seed 5").dumps, run.dumps);
}

TEST(DemoTest, BadDemoOptionsAreRefusedWithStatusTwo)
{
    const char* const refused[] = {
        "--headless --demo --demo-time",
        "--headless --demo --demo-time soon",
        "--headless --demo --demo-time -3",
        "--headless --demo --script x.txt",
        "--demo --demo-time 5",                      // the window plays until it is closed
        "--headless --demo --demo-sheet sheet.png",  // nothing is drawn without --render
        "--headless --script x.txt --render --demo-sheet sheet.png",
    };
    for (const char* arguments : refused) EXPECT_EQ(runMedirush(arguments).status, 2) << arguments;
    EXPECT_EQ(runDemo("--demo-time 0").status, 0) << "no time at all is a short demo, not an error";
}

// One picture with a thumbnail of every screen the demo printed a dump for, in rows of six,
// drawn from real frames; a sheet that cannot be written stops the run before it plays.
TEST(DemoTest, TheContactSheetHoldsOneDrawnThumbnailPerScreen)
{
    const fs::path folder = fs::temp_directory_path() / ("medirush-sheet-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const std::string sheet = (folder / "sheet.png").string();
    DemoRun run = runDemo("--demo-time 12 --seed 5 --render --frame-size 640x384 --demo-sheet " + sheet);
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.dumps.size(), 3u) << "the menu, the tutorial and the waiting room";
    engine::Image picture;
    ASSERT_TRUE(picture.loadFile(sheet)) << picture.error();
    // Three cells of 320 x 192 with a 22-point caption, 8 points apart.
    EXPECT_EQ(picture.width(), 8 + 3 * (320 + 8));
    EXPECT_EQ(picture.height(), 8 + (192 + 22) + 8);
    for (int cell = 0; cell < 3; ++cell) {
        // A drawn screen has many colours; an empty or undrawn one has one.
        std::vector<uint32_t> colours;
        for (int y = 8; y < 8 + 192; y += 7)
            for (int x = 8 + cell * 328; x < 8 + cell * 328 + 320; x += 7) {
                const uint8_t* p = &picture.pixels()[(static_cast<std::size_t>(y) * picture.width() + x) * 4];
                colours.push_back(p[0] << 16 | p[1] << 8 | p[2]);
            }
        std::sort(colours.begin(), colours.end());
        colours.erase(std::unique(colours.begin(), colours.end()), colours.end());
        EXPECT_GT(colours.size(), 20u) << "cell " << cell;
    }

    DemoRun refused = runDemo("--demo-time 600 --render --demo-sheet " + (folder / "no/such/sheet.png").string());
    EXPECT_EQ(refused.status, 2);
    EXPECT_TRUE(refused.dumps.empty());
    fs::remove_all(folder);
}

}  // namespace
