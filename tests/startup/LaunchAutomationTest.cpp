#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "ReadFile.h"

namespace {

namespace fs = std::filesystem;

// One headless run of the program on a data folder that outlives it, so that a test can read
// what the run saved and start the next launch on it.
class LaunchAutomationTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "medirush-launch-XXXXXX").string();
        dir = mkdtemp(pattern.data());
    }
    void TearDown() override { fs::remove_all(dir); }

    struct Run {
        int status = -1;
        std::vector<std::string> lines;  // standard output, one entry a line
    };

    Run launch(const std::string& script)
    {
        fs::path file = dir / "script.txt";
        std::ofstream(file) << script;
        std::string command = std::string(MEDIRUSH_BINARY_DIR) +
                              "/medirush --headless --frame-size 1280x800 --script " + file.string() + " --data-dir " +
                              (dir / "data").string() + " 2>/dev/null";
        testsupport::CommandOutput output = testsupport::runCommand(command);
        Run run;
        run.status = output.status;
        std::istringstream lines(output.out);
        for (std::string line; std::getline(lines, line);) run.lines.push_back(line);
        return run;
    }

    std::string savedSettings() const { return testsupport::readFile(dir / "data" / "settings.json"); }

    static bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

    fs::path dir;
};

}  // namespace

// A first launch: the notice drops in, is accepted, Play opens the tutorial and skip the
// waiting room, where the device keys do nothing; the script then ends normally.
TEST_F(LaunchAutomationTest, FirstRunAcceptsTheNoticeAndPlaysIntoTheWaitingRoom)
{
    Run run = launch("advance 3.5\ndump\n"
                     "tap-image TolmoParentalControls/ppx_accept.png\ndump\n"
                     "advance 2\ntap-image 0_MainMenu/play.png\nadvance 1\ndump\n"
                     "tap-image Tutorial/skip.png\nadvance 1\nkey back\nkey menu\nadvance 0.5\ndump-tree\n");
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.lines.size(), 4u);
    EXPECT_TRUE(has(run.lines[0], "\"scene\":\"MainMenuScene\""));
    EXPECT_FALSE(has(run.lines[0], "TolmoPrivacyPolicy"));
    EXPECT_TRUE(has(run.lines[1], "\"TolmoPrivacyPolicy\":true")) << run.lines[1];
    EXPECT_TRUE(has(run.lines[2], "\"scene\":\"TutorialScene\"")) << run.lines[2];
    EXPECT_TRUE(has(run.lines[2], "\"tutorialShown\":true"));
    EXPECT_TRUE(has(run.lines[3], "1_WaitingRoom/waiting_background.png")) << "the keys left the waiting room running";
    EXPECT_TRUE(has(savedSettings(), "TolmoPrivacyPolicy"));
}

// Either device key on the main menu ends the program with status 0 (which of them saves is
// the screen tests' concern). The next launch opens no notice once it was accepted.
TEST_F(LaunchAutomationTest, KeysOnTheMainMenuEndTheProgramWithStatusZero)
{
    for (const char* key : {"back", "menu"}) {
        SCOPED_TRACE(key);
        fs::remove_all(dir / "data");
        Run run = launch(std::string("advance 1\nkey ") + key + "\ndump\n");
        EXPECT_EQ(run.status, 0);
        EXPECT_TRUE(run.lines.empty()) << "the run ends at the key";
    }

    fs::remove_all(dir / "data");
    ASSERT_EQ(launch("advance 3.5\ntap-image TolmoParentalControls/ppx_accept.png\nadvance 2\n").status, 0);
    Run next = launch("advance 1\ndump-tree\nkey back\n");
    EXPECT_EQ(next.status, 0);
    ASSERT_EQ(next.lines.size(), 1u);
    EXPECT_FALSE(has(next.lines[0], "ppx_background.png")) << "no notice once accepted";
    EXPECT_TRUE(has(next.lines[0], "TolmoParentalControls/ppx_showBtn.png"));
}
