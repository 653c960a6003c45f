#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "AutomationScript.h"

namespace {

struct RunResult {
    int status = -1;
    std::string out;
};

// Runs medirush headless on `script` and returns its exit status and standard output.
RunResult runScript(const std::string& script, const std::string& extraArguments = "",
                    const std::string& environment = "")
{
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("medirush-automation-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::path file = dir / "script.txt";
    std::ofstream(file) << script;
    std::string command = environment + " " + std::string(MEDIRUSH_BINARY_DIR) + "/medirush --headless --script " +
                          file.string() + " --data-dir " + (dir / "data").string() + " " + extraArguments + " 2>" +
                          (dir / "stderr.txt").string();
    RunResult result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) result.out.append(buffer, n);
    int raw = ::pclose(pipe);
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream err(dir / "stderr.txt");
    std::string line;
    while (std::getline(err, line)) result.out += "stderr: " + line + "\n";
    fs::remove_all(dir);
    return result;
}

}  // namespace

TEST(AutomationScriptTest, RejectsBadLinesNamingTheLine)
{
    struct Case {
        const char* script;
        bool ok;
        const char* errorPart;
    };
    const Case cases[] = {
        {"advance 1\n# comment\n\ntap 10 20 # trailing comment\n", true, ""},
        {"touch down 1 2\ntouch move 3 4\ntouch up 5 6\nkey back\nkey menu\nbackground\nforeground\n", true, ""},
        {"dump\ndump-tree\nscreenshot out.png\ntap-image Common/a.png\n", true, ""},
        {"advance 1\nfly 2\n", false, "line 2"},
        {"advance\n", false, "line 1"},
        {"advance -1\n", false, "line 1"},
        {"advance nan\n", false, "line 1"},
        {"tap 10\n", false, "line 1"},
        {"tap 10 y\n", false, "line 1"},
        {"touch sideways 1 2\n", false, "line 1"},
        {"key home\n", false, "line 1"},
        {"dump now\n", false, "line 1"},
        {"\n\n\nscreenshot\n", false, "line 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        std::string error;
        auto commands = parseScript(c.script, error);
        EXPECT_EQ(bool(commands), c.ok) << error;
        if (!c.ok) {
            EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
        }
    }
}

TEST(AutomationTest, ExitStatusTellsHowTheRunEnded)
{
    struct Case {
        const char* name;
        const char* script;
        int status;
        const char* outputPart;
    };
    const Case cases[] = {
        {"script runs to its end", "advance 0.5\ndump\n", 0, "\"time\":0.5"},
        {"unknown command", "advance 0.1\nwiggle\n", 2, "line 2"},
        {"tap-image without such a picture", "tap-image Nothing/here.png\n", 2, "Nothing/here.png"},
        {"screenshot without --render", "screenshot x.png\n", 2, "--render"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunResult r = runScript(c.script);
        EXPECT_EQ(r.status, c.status) << r.out;
        EXPECT_NE(r.out.find(c.outputPart), std::string::npos) << r.out;
    }
}

TEST(AutomationTest, GameTimePassesOnlyInAdvance)
{
    // The keys are left out: on the main menu they end the app.
    RunResult r = runScript("dump\ntap 10 10\nbackground\nforeground\ndump\nadvance 1.5\ndump\n");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("\"time\":0.0,"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"time\":1.5,"), std::string::npos) << r.out;
}

TEST(AutomationTest, DumpTreeDescribesTheRunningScene)
{
    RunResult r = runScript("dump-tree\n", "--frame-size 1024x600");
    ASSERT_EQ(r.status, 0) << r.out;
    for (const char* key : {"\"class\":", "\"image\":", "\"text\":", "\"world\":", "\"children\":", "\"width\":1024"})
        EXPECT_NE(r.out.find(key), std::string::npos) << key << " in " << r.out;
}

// Without any GL (no display, no offscreen driver) the program says so in one line and ends
// with status 1; a headless run without --render never needs GL.
TEST(AutomationTest, NoGlAtAllIsOneClearLineAndStatusOne)
{
    RunResult rendered = runScript("advance 0.1\n", "--render", "env SDL_VIDEODRIVER=dummy");
    EXPECT_EQ(rendered.status, 1) << rendered.out;
    EXPECT_NE(rendered.out.find("stderr: medirush: --render needs OpenGL ES 2.0"), std::string::npos) << rendered.out;

    RunResult headless =
        runScript("advance 0.1\ndump\n", "", "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy");
    EXPECT_EQ(headless.status, 0) << headless.out;
}
