/*
 * Tests SettingsStore against real files: values written and read back, damaged and leftover
 * files, saves that fail, saves on a background thread and saves killed half way. The tests in
 * this process build a store on a path in the fixture's dataDir, then check its values, the files
 * around that path and the lines takeLogLines hands out. That call also empties the log, so tests
 * call it after their set-up to count just the lines of the step under test. The crash tests run
 * the MEDIRUSH_SETTINGS_FLUSHER program as a child, kill it or run it under strace, and then load
 * what it left and compare it with flusher::flagFor and flusher::noteFor.
 */
#include "engine/SettingsStore.h"
#include "MachineRequirement.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <jansson.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "FlusherValues.h"
#include "KilledProcess.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

extern char** environ;

using namespace engine;
namespace fs = std::filesystem;
using testsupport::ChildProcess;
using testsupport::CommittedSaves;
using testsupport::spawn;
using testsupport::waitForExit;

namespace {

// Releases the one reference json_string returns, so an assertion that leaves the test early does
// not leak it.
struct JsonDeleter {
    void operator()(json_t* json) const { json_decref(json); }
};
using Json = std::unique_ptr<json_t, JsonDeleter>;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as the empty
// string, the same as an empty file.
std::string readBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Overwrites the file in place, unlike a save of the store, which goes through a temporary file.
// The stream closes on return, so a store built next sees the bytes.
void writeBytes(const fs::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Sorted because directory_iterator gives no fixed order, and tests compare the result with a
// literal list. Subfolders are listed too.
std::vector<std::string> filesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Stores built on settingsPath() are separate objects from SettingsStore::instance(), so one test
// can hold several on the same file and let one check what another wrote.
class SettingsStoreTest : public testsupport::EngineFixture {
protected:
    std::string settingsPath() const { return (dataDir / "settings.json").string(); }
};

TEST_F(SettingsStoreTest, ValuesSurviveASaveAndReloadThroughTheWritableFolder)
{
    SettingsStore& store = SettingsStore::instance();
    EXPECT_EQ(store.filePath(), FileUtils::instance().writablePath() + "settings.json");
    store.setBoolForKey("isNewUser", true);
    store.setIntForKey("score", 8);
    store.setIntForKey("lives", -1);
    store.setIntForKey("min", INT_MIN);
    store.setIntForKey("max", INT_MAX);
    store.setBoolForKey("TolmoPrivacyPolicy", false);
    // Mixes two-byte and four-byte UTF-8 sequences with quotes and a line break, which JSON text
    // has to escape.
    store.setStringForKey("name", "Schwester \xC3\x84nne \xF0\x9F\x92\x89 \"quoted\"\n");
    store.setStringForKey("empty", "");
    // The length is passed because the constructor from a C string would stop at the NUL and keep
    // just "a".
    store.setStringForKey("with nul", std::string("a\0b", 3));
    store.setIntForKey("gone", 1);
    store.removeKey("gone");
    ASSERT_TRUE(store.flush());
    // auto makes this a copy of the map, so it can still be compared after the instance it came
    // from is reset.
    auto saved = store.values();

    // Without the reset the next instance() would answer from memory, and the comparison would say
    // nothing about the file.
    SettingsStore::resetInstance();
    SettingsStore& reloaded = SettingsStore::instance();
    EXPECT_EQ(reloaded.values(), saved);
    EXPECT_FALSE(reloaded.hasKey("gone"));
    EXPECT_EQ(reloaded.stringForKey("with nul"), std::string("a\0b", 3));
    // One save has replaced nothing yet, so there is no "settings.json.bak". The lock file stays
    // after the save.
    EXPECT_EQ(filesIn(dataDir), (std::vector<std::string>{"settings.json", "settings.json.lock"}));
    EXPECT_TRUE(takeLogLines().empty());
}

TEST_F(SettingsStoreTest, MissingKeysAndOtherKindsReadAsTheDefault)
{
    SettingsStore store(settingsPath());
    EXPECT_TRUE(store.values().empty());
    EXPECT_FALSE(fs::exists(settingsPath())) << "loading must not create the file";
    EXPECT_FALSE(store.boolForKey("isNewUser"));
    EXPECT_EQ(store.intForKey("score"), 0);
    EXPECT_EQ(store.intForKey("lives", 3), 3);
    EXPECT_EQ(store.stringForKey("name", "none"), "none");

    // No kind is converted into another: the string "1" is not read as 1, nor true as an integer.
    // Each default below differs from what a conversion would give or from the plain default, so a
    // wrong answer shows.
    store.setIntForKey("n", 1);
    store.setBoolForKey("b", true);
    store.setStringForKey("s", "1");
    EXPECT_FALSE(store.boolForKey("n"));
    EXPECT_EQ(store.stringForKey("n", "d"), "d");
    EXPECT_EQ(store.intForKey("b", 7), 7);
    EXPECT_EQ(store.intForKey("s", 7), 7);
    EXPECT_TRUE(store.boolForKey("s", true));

    store.setBoolForKey("n", true);  // a new kind replaces the old value
    EXPECT_TRUE(store.boolForKey("n"));
    EXPECT_EQ(store.intForKey("n", 9), 9);
    // Reading values set in memory by the wrong kind is silent. A value of the wrong kind that
    // came from the file is logged, as a later test checks.
    EXPECT_TRUE(takeLogLines().empty());
}

TEST_F(SettingsStoreTest, KeysAndTextThatCannotBeSavedAsTheyAreAreRepairedOrRefused)
{
    SettingsStore store(settingsPath());
    // The JSON reader refuses NUL in keys: such a key is refused rather than saved unreadably.
    store.setIntForKey(std::string("key\0nul", 7), 5);
    EXPECT_FALSE(store.hasKey(std::string("key\0nul", 7)));
    EXPECT_EQ(takeLogLines().size(), 1u);

    // The literal is split because a hex escape takes as many hex digits as follow: "\xFFb" would
    // be read as one escape, since b is a hex digit.
    store.setStringForKey("name", "a\xFF"
                                  "b\xC0\xAF"
                                  "c\xED\xA0\x80");  // stray, overlong, surrogate
    store.setIntForKey("k\xFE", 4);
    EXPECT_EQ(takeLogLines().size(), 2u);
    // Each bad byte becomes one U+FFFD (EF BF BD), not each bad sequence: the stray byte gives
    // one, the overlong pair two, the surrogate's three bytes three.
    const std::string repaired = "a\xEF\xBF\xBD"
                                 "b\xEF\xBF\xBD\xEF\xBF\xBD"
                                 "c\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD";
    EXPECT_EQ(store.stringForKey("name"), repaired);
    EXPECT_EQ(store.intForKey("k\xFE"), 4) << "the same key reaches the repaired entry";
    ASSERT_TRUE(store.flush());

    SettingsStore reloaded(settingsPath());
    EXPECT_EQ(reloaded.values(), store.values());
    // The entry was saved under the repaired key, so asking for the repaired spelling finds it
    // after a reload.
    EXPECT_EQ(reloaded.intForKey("k\xEF\xBF\xBD"), 4);
}

// A file the store did not write whole: each case must load as the save before it (when there
// is one) or as no values, and be kept aside byte for byte with one log line.
struct DamagedFile {
    const char* name;
    std::string bytes;
};

std::vector<DamagedFile> damagedFiles()
{
    std::string garbage;
    // A fixed seed with a generator the standard defines exactly gives the same 300 bytes on each
    // run, so a failure can be repeated.
    std::minstd_rand random(7);
    for (int i = 0; i < 300; ++i) garbage += static_cast<char>(random() & 0xFF);
    // Several rows are valid JSON that a save would not produce, such as 3.0 for an integer or a
    // repeated key. The range rows sit one step outside int: 2147483648 is INT_MAX + 1 and
    // -2147483649 is INT_MIN - 1. The last row holds maxFileBytes characters in 12 bytes of JSON
    // around them, so it is 12 bytes over the limit. The nested rows must be refused without
    // exhausting the stack.
    return {
        {"empty", ""},
        {"garbage bytes", garbage},
        {"only spaces", "   \n"},
        {"invalid UTF-8 in a value", "{\"name\": \"a\xFF\"}"},
        {"invalid UTF-8 in a key", "{\"na\xC3\": 1}"},
        {"byte order mark", "\xEF\xBB\xBF{\"score\": 1}"},
        {"top-level array", "[{\"score\": 1}]"},
        {"top-level number", "12"},
        {"top-level null", "null"},
        {"deeply nested array", std::string(100000, '[') + std::string(100000, ']')},
        {"deeply nested value", "{\"score\": " + std::string(3000, '[') + std::string(3000, ']') + "}"},
        {"nested object value", "{\"score\": {\"value\": 1}}"},
        {"null value", "{\"score\": null}"},
        {"real where an integer is kept", "{\"score\": 3.5}"},
        {"integral real", "{\"score\": 3.0}"},
        {"integer above the int range", "{\"score\": 2147483648}"},
        {"integer below the int range", "{\"score\": -2147483649}"},
        {"integer beyond 64 bits", "{\"score\": 123456789012345678901234567890}"},
        {"duplicate key", "{\"score\": 1, \"score\": 2}"},
        {"text after the object", "{\"score\": 1} {}"},
        {"longer than any save", "{\"note\": \"" + std::string(SettingsStore::maxFileBytes, 'x') + "\"}"},
    };
}

class SettingsStoreDamageTest : public SettingsStoreTest {
protected:
    // Loads `bytes` as the settings file in a folder of its own, with or without a backup from
    // an earlier save, and checks the outcome.
    void expectRefused(const std::string& label, const std::string& bytes, bool withBackup)
    {
        SCOPED_TRACE(label + (withBackup ? " (with a backup)" : " (no backup)"));
        // Shared by all calls, so each gets a fresh folder and its damaged copy is numbered bad-1
        // whatever ran before.
        static int folderNumber = 0;
        const fs::path folder = dataDir / ("case-" + std::to_string(++folderNumber));
        fs::create_directory(folder);
        const std::string path = (folder / "settings.json").string();
        std::map<std::string, SettingsStore::Value> expected;
        // A backup appears when a save replaces an earlier one. Score 41 is saved first and
        // becomes the backup once 42 is saved. `expected` is taken in between, so after the file
        // with 42 is damaged the load has to give 41 and isNewUser true.
        if (withBackup) {
            SettingsStore earlier(path);
            earlier.setIntForKey("score", 41);
            earlier.setBoolForKey("isNewUser", true);
            ASSERT_TRUE(earlier.flush());
            expected = earlier.values();
            earlier.setIntForKey("score", 42);
            ASSERT_TRUE(earlier.flush());  // this save is the one that gets damaged
        }
        writeBytes(path, bytes);
        // Drops what the earlier saves logged, so the single line counted below comes from the
        // load.
        takeLogLines();

        SettingsStore store(path);
        EXPECT_EQ(store.values(), expected);
        std::vector<std::string> lines = takeLogLines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(path), std::string::npos) << lines[0];
        // json_string returns null for text that is not valid UTF-8, which makes it the check. It
        // matters for the cases whose bytes are themselves invalid.
        Json asJson(json_string(lines[0].c_str()));
        EXPECT_TRUE(asJson) << "the log line is not UTF-8, so the automation dump cannot carry it: " << lines[0];
        EXPECT_NE(lines[0].find(withBackup ? "loaded the save before it" : "using the defaults"), std::string::npos)
            << lines[0];
        // The load moves the damaged file away and writes nothing in its place; the file comes
        // back with the next flush.
        EXPECT_FALSE(fs::exists(path));
        EXPECT_EQ(readBytes(folder / "settings.json.bad-1"), bytes) << "the damaged file is kept as it was";

        // The next save starts a good file and leaves the damaged copy alone.
        store.setIntForKey("lives", 2);
        ASSERT_TRUE(store.flush());
        // The recovered values are saved along with the new one: with a backup the file then holds
        // score 41, isNewUser true and lives 2, without one just lives 2.
        expected["lives"] = 2;
        EXPECT_EQ(SettingsStore(path).values(), expected);
        EXPECT_EQ(readBytes(folder / "settings.json.bad-1"), bytes);
    }
};

TEST_F(SettingsStoreDamageTest, DamagedFilesLoadAsTheSaveBeforeOrTheDefaultsAndAreKeptAside)
{
    // Both outcomes are checked for each row: without a backup the store starts with no values,
    // with one it takes the save before.
    for (const DamagedFile& damaged : damagedFiles()) {
        expectRefused(damaged.name, damaged.bytes, false);
        expectRefused(damaged.name, damaged.bytes, true);
    }
}

TEST_F(SettingsStoreDamageTest, AFileCutShortAtAnyOffsetNeverLoadsHalfRead)
{
    SettingsStore writer(settingsPath());
    writer.setBoolForKey("isNewUser", true);
    writer.setIntForKey("score", 1234);
    writer.setIntForKey("lives", 3);
    writer.setBoolForKey("TolmoPrivacyPolicy", true);
    writer.setStringForKey("name", "Nurse");
    ASSERT_TRUE(writer.flush());
    const std::string whole = readBytes(settingsPath());
    ASSERT_EQ(whole.back(), '\n');
    // Without the final line break the file is still the whole document.
    for (std::size_t length = 0; length + 1 < whole.size(); ++length) {
        expectRefused("cut to " + std::to_string(length) + " bytes", whole.substr(0, length), false);
        expectRefused("cut to " + std::to_string(length) + " bytes", whole.substr(0, length), true);
    }
}

TEST_F(SettingsStoreDamageTest, RepeatedDamageKeepsEveryDamagedCopy)
{
    const std::vector<std::string> copies = {"first", "[2]", ""};
    // Each load moves the file aside, which frees the path for the next round. Nothing is flushed
    // in between, so no backup exists and each load ends with no values.
    for (const std::string& bytes : copies) {
        writeBytes(settingsPath(), bytes);
        SettingsStore store(settingsPath());
        EXPECT_TRUE(store.values().empty());
    }
    // The number at the end counts up from 1, so a later damaged file does not overwrite the copy
    // of an earlier one.
    for (std::size_t i = 0; i < copies.size(); ++i)
        EXPECT_EQ(readBytes(dataDir / ("settings.json.bad-" + std::to_string(i + 1))), copies[i]);
    EXPECT_EQ(takeLogLines().size(), copies.size());
}

TEST_F(SettingsStoreDamageTest, AFolderInPlaceOfTheFileIsKeptAsideToo)
{
    // The inner folder makes this one non-empty, so it could not be removed by a plain rmdir; it
    // has to be moved with its content.
    fs::create_directories(dataDir / "settings.json" / "inside");
    SettingsStore store(settingsPath());
    EXPECT_TRUE(store.values().empty());
    EXPECT_EQ(takeLogLines().size(), 1u);
    EXPECT_TRUE(fs::is_directory(dataDir / "settings.json.bad-1" / "inside"));
    store.setIntForKey("score", 1);
    // Works because the load has already freed the path. A folder that turns up after the load
    // makes the save fail instead, as a later test checks.
    EXPECT_TRUE(store.flush());
}

TEST_F(SettingsStoreTest, ATemporaryFileCutShortIsRemovedAndACompleteOneIsTheNewestSave)
{
    struct Case {
        const char* name;
        bool withFile;            // a save (score 5) before the one that was cut short
        std::string temporary;    // what the cut-short save left
        int temporaryAgeSeconds;  // how much older than the file the temporary file is
        int expectedScore;        // -1: no values
    };
    // Two things decide: whether the temporary file is a complete document, and whether it is
    // older than the file. With the file at 5, a complete 6 wins at age 0 but loses at 60 seconds,
    // and a cut-short 6 loses at any age. With no file there is nothing to compare, so a complete
    // 9 is taken.
    const std::vector<Case> cases = {
        {"cut short, with a file", true, "{\n  \"score\": 6,\n  \"li", 0, 5},
        {"cut short, no file", false, "{\"score\": 9", 0, -1},
        {"complete, with a file", true, "{\"score\": 6}\n", 0, 6},
        {"complete, no file", false, "{\"score\": 9}\n", 0, 9},
        {"complete but older than the file", true, "{\"score\": 6}\n", 60, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = dataDir / c.name;
        fs::create_directory(folder);
        const std::string path = (folder / "settings.json").string();
        if (c.withFile) {
            SettingsStore store(path);
            store.setIntForKey("score", 5);
            ASSERT_TRUE(store.flush());
        }
        const std::string temporary = path + ".tmp-a1b2c3";
        writeBytes(temporary, c.temporary);
        // The time is set relative to the file's own, so the test need not sleep. Reading that
        // time throws if the file is absent, so a row with an age must also have withFile.
        if (c.temporaryAgeSeconds)
            fs::last_write_time(temporary, fs::last_write_time(path) - std::chrono::seconds(c.temporaryAgeSeconds));
        // The backup's own leftover is complete JSON, yet it must be removed and not taken for a
        // save.
        writeBytes(path + ".bak.tmp-77", "{}");
        takeLogLines();

        SettingsStore store(path);
        EXPECT_EQ(store.values().empty() ? -1 : store.intForKey("score"), c.expectedScore);
        // A save cut short by a kill is an expected state, not damage, so it is not logged.
        EXPECT_TRUE(takeLogLines().empty());
        EXPECT_FALSE(fs::exists(temporary));
        EXPECT_FALSE(fs::exists(path + ".bak.tmp-77"));
        // A complete save is finished as its rename would have: it is the file now, the one
        // it replaces the backup.
        if (c.expectedScore > 0) {
            // A second store has to find the score in the file itself, since the temporary file is
            // gone by now.
            EXPECT_EQ(SettingsStore(path).intForKey("score"), c.expectedScore);
        }
        // Score 6 marks the row in which the temporary file replaced an existing save, so the
        // replaced 5 must now be the backup. The row with 9 had no file to back up.
        if (c.expectedScore == 6) {
            EXPECT_EQ(SettingsStore(path + ".bak").intForKey("score"), 5);
        }
    }
}

TEST_F(SettingsStoreTest, AMissingFileWithABackupLoadsTheBackup)
{
    SettingsStore store(settingsPath());
    store.setIntForKey("score", 1);
    ASSERT_TRUE(store.flush());
    store.setIntForKey("score", 2);
    ASSERT_TRUE(store.flush());
    // A backup has the same format as the file, so a store can be opened on it directly.
    EXPECT_EQ(SettingsStore(settingsPath() + ".bak").intForKey("score"), 1);
    // What a damaged file that was set aside leaves when no save followed.
    fs::rename(settingsPath(), settingsPath() + ".bad-1");
    takeLogLines();
    EXPECT_EQ(SettingsStore(settingsPath()).intForKey("score"), 1);
    // Falling back to the backup is logged, while a first start with neither file nor backup is
    // silent.
    EXPECT_EQ(takeLogLines().size(), 1u);
}

TEST_F(SettingsStoreTest, AFailedSaveReportsFalseWithOneLogLineAndKeepsTheValues)
{
    struct Case {
        const char* name;
        std::string path;
        // Blocking before the load would not do: the load would move the folder aside and the save
        // would then succeed.
        std::function<void()> block;  // runs after the load, before the save
    };
    const std::vector<Case> cases = {
        {"folder missing", (dataDir / "missing" / "settings.json").string(), [] {}},
        {"a folder in the way", (dataDir / "settings.json").string(),
         [&] { fs::create_directories(dataDir / "settings.json" / "inside"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string& path = c.path;
        SettingsStore store(path);
        c.block();
        // Drops what the load may have logged, so the one line counted is the failed save's.
        takeLogLines();
        store.setIntForKey("score", 3);
        EXPECT_FALSE(store.flush());
        std::vector<std::string> lines = takeLogLines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("cannot save"), std::string::npos) << lines[0];
        EXPECT_EQ(store.intForKey("score"), 3);
        // Listing a folder that does not exist throws, so the row with the missing folder skips
        // this check. In the other row a failed save must have removed its temporary file.
        if (fs::exists(fs::path(path).parent_path())) {
            for (const std::string& name : filesIn(fs::path(path).parent_path()))
                EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
        }
    }
}

TEST_F(SettingsStoreTest, ValuesTooLongToLoadAgainAreNotSaved)
{
    SettingsStore store(settingsPath());
    store.setIntForKey("score", 1);
    ASSERT_TRUE(store.flush());
    const std::string before = readBytes(settingsPath());
    // The value alone is as long as the largest file allowed, so the JSON around it goes over the
    // limit. Such a file would be refused as damaged by the next load, so the flush has to fail
    // and leave the previous save as it is.
    store.setStringForKey("note", std::string(SettingsStore::maxFileBytes, 'x'));
    takeLogLines();
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(takeLogLines().size(), 1u);
    EXPECT_EQ(readBytes(settingsPath()), before);
}

TEST_F(SettingsStoreTest, APipeInPlaceOfTheFileNeitherBlocksNorLoadsAndIsKeptAside)
{
    ASSERT_EQ(::mkfifo(settingsPath().c_str(), 0600), 0) << std::strerror(errno);
    // Opening a pipe for reading waits for a writer, and here none ever comes. Loading on another
    // thread turns such a hang into a failed test after 10 seconds.
    auto loading = std::async(std::launch::async, [&] { return SettingsStore(settingsPath()).values().size(); });
    if (loading.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        // Opening the write end lets a reader stuck in open go on, and closing it gives that
        // reader the end of the file. The thread must finish before the test can end, because the
        // future of std::async waits for it on destruction.
        int unblock = ::open(settingsPath().c_str(), O_WRONLY | O_NONBLOCK);
        if (unblock >= 0) ::close(unblock);
        loading.wait();
        FAIL() << "loading blocked on the pipe";
    }
    EXPECT_EQ(loading.get(), 0u);
    std::vector<std::string> lines = takeLogLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("not a regular file"), std::string::npos) << lines[0];
    // The pipe itself was renamed; nothing was read from it or copied.
    EXPECT_TRUE(fs::is_fifo(settingsPath() + ".bad-1"));
}

TEST_F(SettingsStoreTest, AValueOfTheWrongKindIsLoggedOnceAndItsFileKeptAsideBeforeTheSave)
{
    // Valid JSON with kinds the store accepts, so the load takes it. That the string is wrong for
    // "score" shows only when the key is read as an integer.
    const std::string original = "{\"score\": \"1234\", \"lives\": 2}";
    writeBytes(settingsPath(), original);
    SettingsStore store(settingsPath());
    EXPECT_EQ(store.intForKey("score", 0), 0);
    // The second read of the same key gives the default again but adds no second log line.
    EXPECT_EQ(store.intForKey("score", 0), 0);
    EXPECT_EQ(store.intForKey("lives", 3), 2);
    std::vector<std::string> lines = takeLogLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("\"score\""), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("a string where an integer is read"), std::string::npos) << lines[0];

    store.setIntForKey("score", 0);
    ASSERT_TRUE(store.flush());
    // The original is kept at the flush and not at the load, because the save is what would
    // overwrite the string.
    EXPECT_EQ(readBytes(settingsPath() + ".bad-1"), original);
    // The default of -1 tells a saved 0 from a key that is not there.
    EXPECT_EQ(SettingsStore(settingsPath()).intForKey("score", -1), 0);
    // The file is the store's own now: a later save keeps nothing more aside.
    ASSERT_TRUE(store.flush());
    EXPECT_FALSE(fs::exists(settingsPath() + ".bad-2"));
}

// Saves written on the store's own thread: in the order made, waited for by a flush, a wait and
// the store's end; a failure is one log line and keeps the values; a file with a value of the
// wrong kind is kept aside as by a flush.
TEST_F(SettingsStoreTest, BackgroundSavesAreWrittenInOrderAndWaitedForByFlushAndTheStoresEnd)
{
    const std::string original = "{\"score\": \"1234\", \"lives\": 2}";
    writeBytes(settingsPath(), original);
    {
        // The block ends this store's life before the file is checked below, so the destructor's
        // wait is tested.
        SettingsStore store(settingsPath());
        // This read is what marks the file as holding a wrong kind; without it the saves below
        // would have no reason to keep it aside.
        EXPECT_EQ(store.intForKey("score", 0), 0);
        takeLogLines();
        // Saves are handed over without waiting, so they pile up behind each other. Written out of
        // order, the file could end with a score below 20.
        for (int score = 1; score <= 20; ++score) {
            store.setIntForKey("score", score);
            ASSERT_TRUE(store.flushInBackground());
        }
        EXPECT_TRUE(store.waitForSaves());
        EXPECT_EQ(SettingsStore(settingsPath()).intForKey("score"), 20);
        // Kept aside once although 20 saves follow: after the first save the file is the store's
        // own.
        EXPECT_EQ(readBytes(settingsPath() + ".bad-1"), original);
        EXPECT_FALSE(fs::exists(settingsPath() + ".bad-2"));
        std::vector<std::string> aside = takeLogLines();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_NE(aside[0].find("kept the file with a value of the wrong kind"), std::string::npos) << aside[0];

        // A flush after a background save ends with the flush's values.
        store.setIntForKey("score", 21);
        ASSERT_TRUE(store.flushInBackground());
        store.setIntForKey("score", 22);
        ASSERT_TRUE(store.flush());
        // A background write that landed after the flush would put 21 back.
        EXPECT_EQ(SettingsStore(settingsPath()).intForKey("score"), 22);

        // The store's end waits for the save still being written.
        store.setIntForKey("score", 23);
        ASSERT_TRUE(store.flushInBackground());
    }
    EXPECT_EQ(SettingsStore(settingsPath()).intForKey("score"), 23);
    // Any line left in the log is a failure: neither the later saves nor the end of the store may
    // report a problem.
    for (const std::string& line : takeLogLines()) ADD_FAILURE() << line;

    SettingsStore lost((dataDir / "missing" / "settings.json").string());
    lost.setIntForKey("score", 3);
    // True here means that the save was accepted, not that it was written. The folder does not
    // exist, so the failure comes out in waitForSaves, and the value stays in memory.
    EXPECT_TRUE(lost.flushInBackground());
    EXPECT_FALSE(lost.waitForSaves());
    std::vector<std::string> lines = takeLogLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("cannot save"), std::string::npos) << lines[0];
    EXPECT_EQ(lost.intForKey("score"), 3);
    EXPECT_TRUE(lost.waitForSaves()) << "a failure is told once";
}

TEST_F(SettingsStoreTest, AFolderThatCannotExistIsReportedWithItsRealReason)
{
    writeBytes(dataDir / "file", "a file where the data folder would be");
    const std::string path = (dataDir / "file" / "settings.json").string();
    SettingsStore store(path);
    EXPECT_TRUE(store.values().empty());
    std::vector<std::string> lines = takeLogLines();
    ASSERT_EQ(lines.size(), 1u);
    // A regular file used as a folder in a path gives ENOTDIR, not ENOENT, so this must not pass
    // for a file that simply does not exist yet.
    EXPECT_NE(lines[0].find(std::strerror(ENOTDIR)), std::string::npos) << lines[0];
    EXPECT_EQ(lines[0].find("1000"), std::string::npos) << lines[0];
    store.setIntForKey("score", 1);
    EXPECT_FALSE(store.flush());
}

// ---- Crash safety: a real process is killed while it saves, and one save is traced.

class SettingsStoreCrashTest : public SettingsStoreTest {};

TEST_F(SettingsStoreCrashTest, AProcessKilledWhileSavingLeavesTheLastOrTheNextSave)
{
    const std::string path = settingsPath();
    std::minstd_rand random(20240611);
    int onDisk = 0;      // the save the file holds; 0 before the first
    int insideSave = 0;  // kills that left a temporary file behind, i.e. landed inside a save
    constexpr int rounds = 500;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ChildProcess child;
        // Numbering goes on from the save on disk, so a score names one save across all rounds and
        // an old save cannot pass for a new one.
        ASSERT_EQ(spawn({MEDIRUSH_SETTINGS_FLUSHER, path, std::to_string(onDisk + 1)}, child), 0);
        CommittedSaves saves(child.output);
        // Most kills come once saves are under way; every fourth may also hit start-up or the first save.
        if (round % 4 != 0 && !saves.waitForFirst(std::chrono::seconds(20))) {
            ::kill(child.pid, SIGKILL);
            waitForExit(child.pid);
            FAIL() << "the flusher reported no save";
        }
        ::usleep(static_cast<useconds_t>(random() % 3000));
        ::kill(child.pid, SIGKILL);
        // Reaps the child and proves that the kill ended it. A flusher that stopped by itself
        // would leave the file at rest, and the round would test nothing.
        int status = waitForExit(child.pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the flusher ended by itself with status " << status;
        // onDisk stands in for a round killed before the flusher reported a save: the file must
        // then still hold that save or the next.
        const int committed = saves.last(onDisk);
        // Has to run before the store below is built, since loading removes temporary files. The
        // comparison adds 1 for each name starting with the prefix.
        for (const std::string& name : filesIn(dataDir)) insideSave += name.rfind("settings.json.tmp-", 0) == 0;

        takeLogLines();
        SettingsStore store(path);
        // A kill must not leave anything the load takes for damage, so even one log line fails the
        // round.
        ASSERT_EQ(takeLogLines(), std::vector<std::string>{});
        const int n = store.values().empty() ? 0 : store.intForKey("score", -1);
        // One more than reported is allowed, because the kill can land after the rename and before
        // the report. If 17 was the last report, 17 or 18 is right, 16 would be a lost save and 19
        // cannot be explained.
        ASSERT_TRUE(n == committed || n == committed + 1)
            << "the file holds save " << n << " but the last committed save is " << committed;
        if (n > 0) {
            ASSERT_EQ(store.intForKey("lives", -1), n);
            // The default is the opposite of the expected flag, so a missing key fails instead of
            // passing by luck.
            ASSERT_EQ(store.boolForKey("isNewUser", !flusher::flagFor(n)), flusher::flagFor(n));
            ASSERT_EQ(store.boolForKey("TolmoPrivacyPolicy", !flusher::flagFor(n)), flusher::flagFor(n));
            ASSERT_EQ(store.stringForKey("note"), flusher::noteFor(n));
            // score, lives, isNewUser, TolmoPrivacyPolicy and note: a mixture of two saves or a
            // dropped key would show here or above.
            ASSERT_EQ(store.values().size(), 5u);
        }
        onDisk = n;
    }
    for (const std::string& name : filesIn(dataDir))
        EXPECT_TRUE(name == "settings.json" || name == "settings.json.bak" || name == "settings.json.lock")
            << "left behind: " << name;
    RecordProperty("killsInsideASave", insideSave);
    RecordProperty("lastSave", onDisk);
    // With the flusher doing nothing but save, a temporary file is there almost all the time.
    EXPECT_GT(insideSave, 0) << "no kill landed inside a save: the test did not test anything";
}

// What the flusher leaves when its save after a recovery cannot end: the store it runs on
// found "settings.json" damaged and loaded the backup (score 41), the only good copy left.
class SettingsStoreRecoveryTest : public SettingsStoreCrashTest {
protected:
    void SetUp() override
    {
        SettingsStoreCrashTest::SetUp();
        const fs::path folder = fs::canonical(dataDir);
        ChildProcess probe;
        ASSERT_EQ(spawn({"strace", "-o", "/dev/null", "true"}, probe), 0) << "strace is not installed";
        ::close(probe.output);
        // strace can be installed and still be refused ptrace by the system. It then exits with an
        // error, which says something about the machine and nothing about the store.
        int status = waitForExit(probe.pid);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            MEDIRUSH_SKIP_UNLESS_REQUIRED("MEDIRUSH_REQUIRE_PTRACE",
                                          "strace cannot trace a process here (ptrace is not permitted)");
    }

    // A folder in the state right after a damaged file was found: a backup of score 41 and the
    // damaged file.
    std::string prepare(const std::string& name)
    {
        const fs::path folder = dataDir / name;
        fs::create_directories(folder);
        const std::string path = (folder / "settings.json").string();
        SettingsStore store(path);
        // The second save turns 41 into the backup, and the cut-short text then replaces 42, so 41
        // is the only readable copy. EXPECT is used because ASSERT needs a function that returns
        // void.
        store.setIntForKey("score", 41);
        EXPECT_TRUE(store.flush());
        store.setIntForKey("score", 42);
        EXPECT_TRUE(store.flush());
        writeBytes(path, "{\"score\": 42, \"li");
        return path;
    }

    // Runs one save of score 7 by the flusher under strace with `inject`.
    void saveUnder(const std::string& path, const std::string& inject)
    {
        ChildProcess child;
        ASSERT_EQ(spawn({"strace", "-qq", "-f", "-o", "/dev/null", "-e", "inject=" + inject, MEDIRUSH_SETTINGS_FLUSHER,
                         path, "7", "--once"},
                        child),
                  0);
        ::close(child.output);
        // The exit status is not looked at, since the flusher is meant to fail or be killed. What
        // counts is the state of the folder, which expectOldOrNew judges.
        waitForExit(child.pid);
    }

    // The next start must find the backup's values or the new save, never nothing.
    void expectOldOrNew(const std::string& path)
    {
        takeLogLines();
        SettingsStore store(path);
        // -1 stands for a store that found neither copy, the loss these tests guard against.
        const int score = store.intForKey("score", -1);
        EXPECT_TRUE(score == 41 || score == 7) << "the next start finds score " << score;
        // A new score with another save's note would be a half-written file, so both must belong
        // to save 7.
        if (score == 7) {
            EXPECT_EQ(store.stringForKey("note"), flusher::noteFor(7));
        }
    }
};

TEST_F(SettingsStoreRecoveryTest, ASaveThatFailsAfterARecoveryKeepsTheBackup)
{
    // In strace's syntax each entry makes the named call fail with that error at each invocation.
    // "when=4+" leaves the first three openat calls alone and fails the fourth and later ones.
    const char* failures[] = {"fsync:error=EIO", "write:error=ENOSPC", "openat:error=EDQUOT:when=4+",
                              "rename:error=EIO", "link:error=EIO"};
    for (const char* failure : failures) {
        SCOPED_TRACE(failure);
        const std::string path = prepare(std::string("case-") + std::to_string(&failure - failures));
        saveUnder(path, failure);
        expectOldOrNew(path);
    }
}

TEST_F(SettingsStoreRecoveryTest, AKillAtAnyStepOfASaveAfterARecoveryKeepsTheBackupOrTheNewSave)
{
    // Every call a load and a save make on files, killed at each of its invocations in turn.
    const std::vector<std::string> calls = {"openat", "write",     "fsync",  "close", "link",
                                            "rename", "renameat2", "unlink", "flock", "getdents64"};
    // How often the whole run makes each call.
    const std::string counted = prepare("counted");
    const std::string tracePath = (dataDir / "calls.txt").string();
    std::string pattern;
    for (const std::string& call : calls) pattern += (pattern.empty() ? "" : ",") + call;
    ChildProcess traced;
    // This run is only traced, with nothing injected, and must succeed.
    ASSERT_EQ(spawn({"strace", "-qq", "-o", tracePath, "-e", "trace=" + pattern, MEDIRUSH_SETTINGS_FLUSHER, counted,
                     "7", "--once"},
                    traced),
              0);
    ::close(traced.output);
    ASSERT_EQ(waitForExit(traced.pid), 0);
    std::map<std::string, int> invocations;
    std::istringstream trace(readBytes(tracePath));
    // The name is the text before the first parenthesis: "fsync(3) = 0" counts one for fsync.
    for (std::string line; std::getline(trace, line);) ++invocations[line.substr(0, line.find('('))];
    // An empty trace would make the loop below run zero times and the test pass without killing
    // anything.
    ASSERT_GT(invocations["fsync"], 0) << readBytes(tracePath);

    int runs = 0;
    for (const auto& [call, count] : invocations) {
        // One run for each invocation: if fsync was counted twice, one run is killed at the first
        // and another at the second.
        for (int n = 1; n <= count; ++n) {
            SCOPED_TRACE(call + " #" + std::to_string(n));
            // A folder of its own for each kill, since the state left by one run must not help or
            // harm the next.
            const std::string path = prepare(call + "-" + std::to_string(n));
            saveUnder(path, call + ":signal=SIGKILL:when=" + std::to_string(n));
            expectOldOrNew(path);
            ++runs;
        }
    }
    RecordProperty("killedRuns", runs);
}

TEST_F(SettingsStoreCrashTest, TwoProcessesSavingIntoOneFolderNeitherTearNorLoseASave)
{
    const std::string path = settingsPath();
    constexpr int savesEach = 2000;
    ChildProcess first, second;
    ASSERT_EQ(spawn({MEDIRUSH_SETTINGS_FLUSHER, path, "1", "--count", std::to_string(savesEach)}, first), 0);
    // The two ranges do not overlap: the first process saves 1 to 2000, the second 1000001 to
    // 1002000, so a score tells who wrote it.
    ASSERT_EQ(spawn({MEDIRUSH_SETTINGS_FLUSHER, path, "1000001", "--count", std::to_string(savesEach)}, second), 0);
    CommittedSaves firstSaves(first.output), secondSaves(second.output);
    // Loads in between, as a third process starting up would make them.
    int loads = 0, torn = 0;
    for (; loads < 200; ++loads) {
        takeLogLines();
        // Loading also removes leftover temporary files, so this sets that removal against saves
        // still in progress. If it broke one, the exit status or the last reported save below
        // would show it.
        SettingsStore store(path);
        const int n = store.intForKey("score", 0);
        // A log line means that the file looked damaged; a note that does not match the score
        // means that two saves were mixed. Score 0 is a load before the first save and has no note
        // to compare.
        if (!takeLogLines().empty() || (n != 0 && store.stringForKey("note") != flusher::noteFor(n))) ++torn;
        ::usleep(2000);
    }
    const int firstStatus = waitForExit(first.pid), secondStatus = waitForExit(second.pid);
    EXPECT_EQ(firstStatus, 0) << "a save of the first process failed";
    EXPECT_EQ(secondStatus, 0) << "a save of the second process failed";
    EXPECT_EQ(firstSaves.last(0), savesEach);
    EXPECT_EQ(secondSaves.last(0), 1000000 + savesEach);
    EXPECT_EQ(torn, 0);
    SettingsStore last(path);
    const int n = last.intForKey("score", 0);
    // Either process may finish last, but the file must hold the final save of one of them: 2000
    // or 1002000. Anything else would mean that an older save overwrote a newer one.
    EXPECT_TRUE(n == savesEach || n == 1000000 + savesEach) << n;
    EXPECT_EQ(last.stringForKey("note"), flusher::noteFor(n));
    for (const std::string& name : filesIn(dataDir))
        EXPECT_TRUE(name == "settings.json" || name == "settings.json.bak" || name == "settings.json.lock")
            << "left behind: " << name;
    RecordProperty("loadsBetween", loads);
}

TEST_F(SettingsStoreCrashTest, AFileThatCannotBeReadIsLeftAloneAndNeverSavedOver)
{
    const std::string good = "{\"score\": 1234, \"TolmoPrivacyPolicy\": true}\n";
    writeBytes(settingsPath(), good);
    ::chmod(settingsPath().c_str(), 0);
    std::vector<std::string> command = {MEDIRUSH_SETTINGS_FLUSHER, settingsPath(), "5", "--once"};
    if (::geteuid() == 0) {
        // Root reads any file: the saving process runs as an ordinary user instead.
        ::chmod(dataDir.c_str(), 0777);
        // The folder was opened to that user just before, so the save cannot fail merely for lack
        // of access to the folder. The file's mode is what has to stop it.
        command.insert(command.begin(), {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"});
    }
    const std::string errors = (dataDir / "errors.txt").string();
    ChildProcess child;
    ASSERT_EQ(spawn(command, child, errors), 0);
    ::close(child.output);
    const int status = waitForExit(child.pid);
    // Exit status 1 is the flusher reporting a failed save, as opposed to a crash or a signal.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "the save over an unreadable file must fail";
    const std::string log = readBytes(errors);
    EXPECT_NE(log.find(std::strerror(EACCES)), std::string::npos) << log;
    ::chmod(settingsPath().c_str(), 0600);
    // The mode is restored first, because an ordinary user could not read the file back otherwise.
    EXPECT_EQ(readBytes(settingsPath()), good);
    // A file that cannot be read is not known to be damaged, so it is neither moved aside nor
    // replaced.
    EXPECT_FALSE(fs::exists(settingsPath() + ".bad-1"));
}

// One traced line of strace -y output.
struct Traced {
    std::string line;
    // The parenthesis keeps a name from matching a longer one: "write(" does not match a line that
    // starts with "writev(".
    bool startsWith(const std::string& call) const { return line.rfind(call + "(", 0) == 0; }
    bool has(const std::string& text) const { return line.find(text) != std::string::npos; }
    // The length is checked first, because size() - 4 would wrap around on a shorter line.
    bool succeeded() const { return line.size() >= 4 && line.compare(line.size() - 4, 4, " = 0") == 0; }
    // Takes the last " = ", since the quoted data in the arguments may contain one too. A line
    // without it gives -1, the same as a failed call.
    long long result() const
    {
        std::size_t at = line.rfind(" = ");
        return at == std::string::npos ? -1 : std::atoll(line.c_str() + at + 3);
    }
};

TEST_F(SettingsStoreCrashTest, ASaveSyncsTheTemporaryFileThenRenamesItThenSyncsTheFolder)
{
    // strace prints the resolved path of a descriptor, so a symbolic link in dataDir would keep
    // the comparisons below from matching.
    const fs::path folder = fs::canonical(dataDir);
    const std::string path = (folder / "settings.json").string();
    const std::string straceErrors = (folder / "strace-probe.txt").string();

    ChildProcess probe;
    int spawned = spawn({"strace", "-o", "/dev/null", "true"}, probe, straceErrors);
    ASSERT_NE(spawned, ENOENT) << "strace is not installed (scripts/packages.txt lists it; run scripts/setup)";
    ASSERT_EQ(spawned, 0) << std::strerror(spawned);
    ::close(probe.output);
    int probeStatus = waitForExit(probe.pid);
    if (!WIFEXITED(probeStatus) || WEXITSTATUS(probeStatus) != 0)
        MEDIRUSH_SKIP_UNLESS_REQUIRED(
            "MEDIRUSH_REQUIRE_PTRACE",
            "strace cannot trace a process here (ptrace is not permitted): " << readBytes(straceErrors));

    // A first save, so that the traced one replaces an existing file.
    ChildProcess first;
    ASSERT_EQ(spawn({MEDIRUSH_SETTINGS_FLUSHER, path, "1", "--once"}, first), 0);
    ::close(first.output);
    ASSERT_EQ(waitForExit(first.pid), 0);

    const std::string tracePath = (folder / "trace.txt").string();
    ChildProcess traced;
    // -y prints the path after each descriptor, as in fsync(5</dir/file>), which is how the loop
    // below tells the temporary file from the folder.
    ASSERT_EQ(spawn({"strace", "-qq", "-y", "-o", tracePath, "-e",
                     // A pattern, so that calls a platform lacks (open, rename) are no error.
                     "trace=/^(open|openat|creat|write|pwrite64|writev|fsync|fdatasync|close|rename|renameat2?)$",
                     MEDIRUSH_SETTINGS_FLUSHER, path, "2", "--once"},
                    traced),
              0);
    ::close(traced.output);
    ASSERT_EQ(waitForExit(traced.pid), 0) << readBytes(tracePath);

    std::vector<Traced> calls;
    std::istringstream trace(readBytes(tracePath));
    for (std::string line; std::getline(trace, line);) calls.push_back({line});
    // The save's own temporary file, created exclusively under a name no other save uses.
    std::string temporary;
    for (const Traced& c : calls) {
        std::size_t at = c.line.find("\"" + path + ".tmp-");
        // O_EXCL makes the open fail if the name is already there, so two saves cannot share a
        // temporary file. The name is cut out between its quotes, and the first match is kept.
        if (c.startsWith("openat") && c.has("O_EXCL") && at != std::string::npos && temporary.empty())
            temporary = c.line.substr(at + 1, c.line.find('"', at + 1) - at - 1);
    }
    ASSERT_FALSE(temporary.empty()) << "no temporary file created exclusively: " << readBytes(tracePath);
    const std::string tmpFd = "<" + temporary + ">";
    const std::string folderFd = "<" + folder.string() + ">";
    long long bytesWritten = 0;
    // Positions in the trace, with -1 for a step not seen. A later match replaces an earlier one,
    // so each ends at the last such call.
    int lastWrite = -1, fileSync = -1, rename = -1, folderSync = -1;
    for (int i = 0; i < static_cast<int>(calls.size()); ++i) {
        const Traced& c = calls[i];
        // A comma follows the descriptor in a write, which has more arguments, and a closing
        // parenthesis follows it in a sync.
        if ((c.startsWith("write") || c.startsWith("pwrite64") || c.startsWith("writev")) && c.has(tmpFd + ",")) {
            EXPECT_EQ(fileSync, -1) << "written after its sync: " << c.line;
            // A write returns the number of bytes it took, so a save made of several partial
            // writes still adds up to the file's size.
            bytesWritten += c.result();
            lastWrite = i;
        } else if ((c.startsWith("fsync") || c.startsWith("fdatasync")) && c.has(tmpFd + ")") && c.succeeded()) {
            fileSync = i;
        } else if (c.line.rfind("rename", 0) == 0 && c.has("\"" + temporary + "\", ") && c.has("\"" + path + "\"") &&
                   c.succeeded()) {
            rename = i;
        } else if (c.startsWith("fsync") && c.has(folderFd + ")") && c.succeeded()) {
            folderSync = i;
        }
    }
    SCOPED_TRACE(readBytes(tracePath));
    ASSERT_NE(lastWrite, -1) << "no write to the temporary file";
    EXPECT_EQ(bytesWritten, static_cast<long long>(fs::file_size(path))) << "the whole file is written before the sync";
    // The data must reach the disk before the rename, or a power failure could leave the final
    // name on an incomplete file. The folder is synced last, because the rename itself lives
    // there. Positions 10, 11, 13 and 14 would pass; a missing step stays at -1 and fails one of
    // the comparisons, since lastWrite is at least 0.
    EXPECT_LT(lastWrite, fileSync);
    EXPECT_LT(fileSync, rename);
    EXPECT_LT(rename, folderSync);
    EXPECT_EQ(SettingsStore(path).intForKey("score"), 2);
}

}  // namespace
