/*
 * Checks the file helper on real files in the fixture's data folder: whole-file writes and reads,
 * failures, the missing-file notice, joining of resource names and the writable folder. The helper
 * is one shared instance, so settings made by a test outlive it unless they are put back. Message
 * boxes are caught by a handler that stores their text in `boxes`, which lets tests count what a
 * player would have been shown.
 */
#include "engine/FileUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/Log.h"
#include "engine/MessageBox.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class FileUtilsTest : public testsupport::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        setMessageBoxHandler([this](const std::string& message, const std::string&) { boxes.push_back(message); });
    }
    void TearDown() override
    {
        // The handler captures this fixture, so it has to be removed before the fixture is
        // destroyed.
        setMessageBoxHandler(nullptr);
        files().setResourceDirectory(MEDIRUSH_RESOURCE_DIR);
        EngineFixture::TearDown();
    }
    FileUtils& files() { return FileUtils::instance(); }
    std::vector<std::string> boxes;
};

TEST_F(FileUtilsTest, WriteFileReplacesTheWholeFileAndReadFileReturnsItByteForByte)
{
    const std::string path = files().writablePath() + "ads.data";
    ASSERT_TRUE(files().writeFile(path, std::string(5000, 'x')));
    // The length is given because the text holds a zero byte, where a plain literal would end.
    // With the line ending and the 0xFF byte it reveals text-mode conversion or C-string handling.
    const std::string binary("line\r\n\0\xFF tail", 13);
    ASSERT_TRUE(files().writeFile(path, binary));  // shorter: nothing of the old file may remain
    EXPECT_EQ(files().readFile(path), binary);
    ASSERT_TRUE(files().writeFile(path, ""));
    // The result is an optional: an empty file gives an empty string, a failed read gives nullopt.
    EXPECT_EQ(files().readFile(path), std::string()) << "an empty file is a file, not a failure";
    EXPECT_FALSE(fs::exists(path + ".tmp"));
    EXPECT_TRUE(takeLogLines().empty());
}

TEST_F(FileUtilsTest, AFailedWriteReportsFalseAndLeavesWhatWasThere)
{
    const fs::path folder = dataDir / "icons";
    // A folder already stands where the file should go. What is inside it shows at the end that
    // the failed write removed nothing.
    fs::create_directories(folder / "game.png" / "inside");
    struct Case {
        const char* name;
        std::string path;
    };
    for (const Case& c : {Case{"folder missing", (dataDir / "missing" / "game.png").string()},
                          Case{"a folder in the way", (folder / "game.png").string()}}) {
        SCOPED_TRACE(c.name);
        // Drops earlier lines so that the count below covers this write alone.
        takeLogLines();
        EXPECT_FALSE(files().writeFile(c.path, "picture"));
        std::vector<std::string> lines = takeLogLines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(c.path), std::string::npos) << lines[0];
        EXPECT_FALSE(fs::exists(c.path + ".tmp"));
    }
    EXPECT_TRUE(fs::is_directory(folder / "game.png" / "inside"));
}

TEST_F(FileUtilsTest, AFileThatCannotBeReadIsLoggedAndShownOnlyWhileTheNoticeIsOn)
{
    // A fresh object is asked because the shared one may have been changed already.
    EXPECT_TRUE(FileUtils().isMissingFileNoticeEnabled()) << "on until the game switches it off";
    fs::create_directory(dataDir / "folder");
    // The folder case matters because on Linux a directory can be opened for reading and fails
    // only when it is read.
    for (const std::string& path : {(dataDir / "absent.txt").string(), (dataDir / "folder").string()}) {
        SCOPED_TRACE(path);
        boxes.clear();
        files().setMissingFileNoticeEnabled(true);
        takeLogLines();
        EXPECT_EQ(files().readFile(path), std::nullopt);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].find(path), std::string::npos);
        EXPECT_FALSE(takeLogLines().empty());

        files().setMissingFileNoticeEnabled(false);
        EXPECT_EQ(files().readFile(path), std::nullopt);
        // The one box is left over from the first read.
        EXPECT_EQ(boxes.size(), 1u) << "no message box once the notice is off";
        EXPECT_EQ(takeLogLines().size(), 1u) << "the log line stays";
    }
}

TEST_F(FileUtilsTest, RelativeNamesJoinTheResourceFolderWithOneSeparator)
{
    struct Case {
        std::string folder, file, expected;
    };
    // An absolute name ignores the folder, an empty name stays empty and does not turn into the
    // folder itself, and an empty folder adds no leading slash.
    const std::vector<Case> cases = {
        {"/res/Images", "a/b.png", "/res/Images/a/b.png"},
        {"/res/Images/", "b.png", "/res/Images/b.png"},
        {"Images", "b.png", "Images/b.png"},
        {"/res/Images", "/abs/b.png", "/abs/b.png"},
        {"/res/Images", "", ""},
        {"", "b.png", "b.png"},
    };
    for (const Case& c : cases) {
        files().setResourceDirectory(c.folder);
        EXPECT_EQ(files().fullPathForFilename(c.file), c.expected) << c.folder << " + " << c.file;
    }
}

TEST_F(FileUtilsTest, TheWritableFolderEndsWithASeparatorAndIsCreatedOnDemand)
{
    const fs::path nested = dataDir / "a" / "b";
    files().setWritablePath(nested.string());
    EXPECT_EQ(files().writablePath(), nested.string() + "/");
    EXPECT_TRUE(fs::is_directory(nested));

    // Unset, it follows the desktop's data folder.
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied because setenv below may invalidate the pointer getenv returned; afterwards `old`
    // only tells whether the variable was set.
    const std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", (dataDir / "xdg").c_str(), 1);
    files().setWritablePath("");
    EXPECT_EQ(files().writablePath(), (dataDir / "xdg").string() + "/medirush/");
    EXPECT_TRUE(fs::is_directory(dataDir / "xdg" / "medirush"));
    // The checks above are EXPECTs, which do not leave the test, so the environment is restored
    // even when one fails.
    if (old)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    files().setWritablePath(dataDir.string());
}

}  // namespace
