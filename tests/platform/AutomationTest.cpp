/*
 * Checks the automation script parser directly, and the built medirush program from outside by its
 * exit status and output. Parser tests call parseScript on text; the others go through a shell,
 * with runScript writing the script to a file first and runProgram taking a ready argument
 * fragment. Status 0 stands here for a normal end, 1 for missing GL and 2 for refused arguments or
 * script. The temporary folders, data folder included, are removed afterwards, so saved state does
 * not carry over between tests.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AutomationScript.h"
#include "MachineRequirement.h"
#include "ProgramRun.h"

namespace {

using RunResult = testsupport::CommandOutput;

// Runs medirush headless on `script`: its exit status, and its standard output followed by what
// it wrote to standard error, each line of that marked "stderr: ".
RunResult runScript(const std::string& script, const std::string& extraArguments = "",
                    const std::string& environment = "")
{
    namespace fs = std::filesystem;
    // The process id keeps test processes that run at the same time apart; calls within one
    // process reuse the name one after another.
    fs::path dir = fs::temp_directory_path() / ("medirush-automation-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::path file = dir / "script.txt";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the program reads it.
    std::ofstream(file) << script;
    // The environment part comes first, so it may be plain assignments or an "env ..." prefix.
    // Standard error goes to its own file so that its lines can be marked.
    std::string command = environment + " " + std::string(MEDIRUSH_BINARY_DIR) + "/medirush --headless --script " +
                          file.string() + " --data-dir " + (dir / "data").string() + " " + extraArguments + " 2>" +
                          (dir / "stderr.txt").string();
    RunResult result = testsupport::runCommand(command);
    std::ifstream err(dir / "stderr.txt");
    std::string line;
    while (std::getline(err, line)) result.out += "stderr: " + line + "\n";
    // The data folder goes too, so the next call starts without a save.
    fs::remove_all(dir);
    return result;
}

}  // namespace

TEST(AutomationScriptTest, ANulInsideAWordEndsTheRunNamingTheLine)
{
    std::string error;
    // The explicit length is needed: built from the bare literal, the string would stop at the NUL
    // and the bad word would look like a plain Common/a.
    EXPECT_FALSE(parseScript(std::string("dump\ntap-image Common/a\0b.png\n", 31), error));
    EXPECT_NE(error.find("line 2: control character 0x00"), std::string::npos) << error;
    EXPECT_NE(error.find("Common/a\\x00b.png"), std::string::npos) << error;
}

TEST(AutomationScriptTest, RejectsBadLinesNamingTheLine)
{
    struct Case {
        const char* script;
        bool ok;
        // Looked for only when ok is false, hence empty in the accepted cases.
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
        // Ranges: at most one day of game time a step, points within 100000 of the origin.
        {"advance 86400\n", true, ""},
        {"advance 86400.5\n", false, "from 0 to 86400"},
        {"advance 1e6\n", false, "from 0 to 86400"},
        {"advance 1e19\n", false, "from 0 to 86400"},
        {"advance inf\n", false, "line 1"},
        {"tap -100000 100000\n", true, ""},
        {"tap 100001 0\n", false, "from -100000 to 100000"},
        {"tap 1e40 1e40\n", false, "from -100000 to 100000"},
        {"touch move 0 -1e6\n", false, "from -100000 to 100000"},
        // Control characters, a NUL among them, end the run; a tab separates, a final CR is a line end.
        {"advance\t1\r\ndump\r\n", true, ""},
        {"advance 1\ntap-image Common/a\x01.png\n", false, "line 2: control character 0x01"},
        {"dump\x1b[2J\n", false, "control character 0x1B"},
        {"# a comment with a bell \x07\n", false, "control character 0x07"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        std::string error;
        auto commands = parseScript(c.script, error);
        // The result converts to true just when the whole script was accepted.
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
    // The last two scripts are well formed, and the parser test accepts the like; they fail on
    // what the run lacks, a picture or --render, and still give status 2.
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
    // Stops here on failure, since the times below mean nothing if the run broke off.
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("\"time\":0.0,"), std::string::npos) << r.out;
    // Had the tap or the background and foreground steps taken time, the last dump would show more
    // than 1.5. The comma in the pattern closes the number, so 1.51 would not match.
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
    // SDL's dummy video driver offers no GL, so this fails the same way on a machine that has a
    // display.
    RunResult rendered = runScript("advance 0.1\n", "--render", "env SDL_VIDEODRIVER=dummy");
    EXPECT_EQ(rendered.status, 1) << rendered.out;
    EXPECT_NE(rendered.out.find("stderr: medirush: --render needs OpenGL ES 2.0"), std::string::npos) << rendered.out;

    RunResult headless =
        runScript("advance 0.1\ndump\n", "", "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy");
    EXPECT_EQ(headless.status, 0) << headless.out;
}

namespace {

// Runs medirush with `arguments` (a shell fragment) in `environment`; status and all output.
RunResult runProgram(const std::string& arguments, const std::string& environment = "")
{
    // Both streams are merged unmarked, unlike in runScript, and no data folder is added: callers
    // pass their own where the run needs one.
    return testsupport::runCommand(environment + " " + std::string(MEDIRUSH_BINARY_DIR) + "/medirush " + arguments +
                                   " 2>&1");
}

// Gives each test a fresh folder and a short valid script, so that an error comes from the options
// under test. Tests may overwrite the script.
class CommandLineTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "medirush-cli-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place, so it needs the string's writable buffer.
        dir = ::mkdtemp(pattern.data());
        script = (dir / "script.txt").string();
        std::ofstream(script) << "advance 0.1\n";
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::filesystem::path dir;
    std::string script;
};

}  // namespace

TEST_F(CommandLineTest, OptionsOfTheOtherModeAndUnreadableScriptsAreErrorsThatSayWhy)
{
    // Opening a pipe that has no writer blocks, so the program must look at the file's type before
    // it reads, or this case hangs.
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    const std::string data = " --data-dir " + (dir / "data").string();
    struct Case {
        std::string arguments;
        std::string outputPart;
    };
    // The seed's upper limit is the largest unsigned 64-bit number. The missing file's message is
    // taken from strerror, so it follows the platform's wording.
    const std::vector<Case> cases = {
        {"--script " + script, "--script applies only to headless runs"},
        {"--render", "--render applies only to headless runs"},
        {"--headless --script " + script + " --recreate-context-after 1", "applies only to the window"},
        {"--recreate-context-after -1", "from 0 to 86400"},
        {"--headless --script " + script + " --seed -1", "from 0 to 18446744073709551615"},
        {"--frame-size 8x8", "from 16 to 16384"},
        {"--headless --script " + dir.string() + data, "it is a folder"},
        {"--headless --script " + (dir / "pipe").string() + data, "it is not a regular file"},
        {"--headless --script " + (dir / "missing.txt").string() + data, std::strerror(ENOENT)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        RunResult r = runProgram(c.arguments);
        EXPECT_EQ(r.status, 2) << r.out;
        EXPECT_NE(r.out.find(c.outputPart), std::string::npos) << r.out;
    }
}

TEST_F(CommandLineTest, AGameThatEndsBeforeTheLastLineSaysSoAndExitsWithTheGamesStatus)
{
    std::ofstream(script) << "advance 1\nkey back\nadvance 1\ndump\n";
    RunResult r = runProgram("--headless --script " + script + " --data-dir " + (dir / "data").string());
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("script line 2: the game ended with status 0; the lines after it (from line 3) were not run"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("\"time\""), std::string::npos) << "the dump after the end ran: " << r.out;
}

TEST_F(CommandLineTest, AHeadlessRunWithoutADataFolderNeverTouchesThePlayersSave)
{
    // Accepting the privacy notice is saved: a run in the player's folder would change it.
    std::ofstream(script) << "advance 2\ndump\n";
    const std::string home = (dir / "home").string();
    // The folder must exist beforehand, because is_empty throws on a missing path.
    std::filesystem::create_directories(home);
    // XDG_DATA_HOME lies inside HOME, so one emptiness check covers both places.
    const std::string environment = "HOME=" + home + " XDG_DATA_HOME=" + home + "/share";
    // A save left by the first run would make the second one report a user who is no longer new.
    for (int run = 0; run < 2; ++run) {
        RunResult r = runProgram("--headless --script " + script, environment);
        EXPECT_EQ(r.status, 0) << r.out;
        EXPECT_NE(r.out.find("\"isNewUser\":true"), std::string::npos) << "run " << run << ": " << r.out;
    }
    EXPECT_TRUE(std::filesystem::is_empty(home)) << "the run wrote into the player's folder";
}

// A kill ends a headless run that draws as it ends one that does not: nobody reads the offscreen
// surface's window events, so the surface leaves the process's signals alone (a quit event made
// of the signal would wait there for ever).
TEST_F(CommandLineTest, ATerminateSignalEndsAHeadlessRunThatDraws)
{
    const std::string shot = (dir / "drawn.png").string();
    // The picture's appearance tells the shell that drawing has begun; the long advance, still
    // under the 86400 limit, keeps the run busy until the signal.
    std::ofstream(script) << "advance 0.1\nscreenshot " << shot << "\nadvance 80000\n";
    // The shell waits up to 600 * 0.1 = 60 s for the picture and reports no-picture if the program
    // ends first. After TERM it allows 20 s, then kills the run and prints still-running, so the
    // test cannot hang on a deaf program.
    RunResult r = testsupport::runCommand(
        std::string(MEDIRUSH_BINARY_DIR) + "/medirush --headless --render --script " + script + " --data-dir " +
        (dir / "data").string() + " >/dev/null 2>&1 & pid=$!; " + "for i in $(seq 600); do [ -e " + shot +
        " ] && break; kill -0 $pid 2>/dev/null || break; sleep 0.1; done; " + "[ -e " + shot +
        " ] || { wait $pid; echo no-picture=$?; exit; }; " + "kill -TERM $pid; " +
        "for i in $(seq 200); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done; " +
        "kill -0 $pid 2>/dev/null && { kill -KILL $pid; echo still-running; }; wait $pid; echo status=$?");
    // Status 1 is how the program reports missing GL; another status without a picture falls
    // through and fails below.
    if (r.out.find("no-picture=1") != std::string::npos)
        MEDIRUSH_SKIP_UNLESS_REQUIRED("MEDIRUSH_REQUIRE_GL", "no OpenGL ES 2.0 to draw with");
    // A shell reports death by signal as 128 plus its number, and SIGTERM is 15. The exact match
    // also rejects a still-running line.
    EXPECT_EQ(r.out, "status=143\n");
}
