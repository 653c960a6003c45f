#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

struct DemoRun {
    int status = -1;
    std::vector<std::string> dumps;
};

// The whole program playing itself headless for `seconds` of game time.
DemoRun runDemo(const std::string& arguments)
{
    std::string command =
        std::string(MEDIRUSH_BINARY_DIR) + "/medirush --headless --demo " + arguments + " 2>/dev/null";
    DemoRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    std::string out;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    int raw = ::pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    for (std::size_t start = 0, end; (end = out.find('\n', start)) != std::string::npos; start = end + 1)
        run.dumps.push_back(out.substr(start, end - start));
    return run;
}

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
    for (const char* arguments : {"--demo-time", "--demo-time soon", "--demo-time -3", "--script x.txt"})
        EXPECT_EQ(runDemo(arguments).status, 2) << arguments;
    EXPECT_EQ(runDemo("--demo-time 0").status, 0) << "no time at all is a short demo, not an error";
}

}  // namespace
