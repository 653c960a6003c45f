#include "engine/SettingsStore.h"
#include "MachineRequirement.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <jansson.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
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

struct JsonDeleter {
    void operator()(json_t* json) const { json_decref(json); }
};
using Json = std::unique_ptr<json_t, JsonDeleter>;

std::string readBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void writeBytes(const fs::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::vector<std::string> filesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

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
    store.setStringForKey("name", "Schwester \xC3\x84nne \xF0\x9F\x92\x89 \"quoted\"\n");
    store.setStringForKey("empty", "");
    store.setStringForKey("with nul", std::string("a\0b", 3));
    store.setIntForKey("gone", 1);
    store.removeKey("gone");
    ASSERT_TRUE(store.flush());
    auto saved = store.values();

    SettingsStore::resetInstance();
    SettingsStore& reloaded = SettingsStore::instance();
    EXPECT_EQ(reloaded.values(), saved);
    EXPECT_FALSE(reloaded.hasKey("gone"));
    EXPECT_EQ(reloaded.stringForKey("with nul"), std::string("a\0b", 3));
    EXPECT_EQ(filesIn(dataDir), std::vector<std::string>{"settings.json"});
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
    EXPECT_TRUE(takeLogLines().empty());
}

TEST_F(SettingsStoreTest, KeysAndTextThatCannotBeSavedAsTheyAreAreRepairedOrRefused)
{
    SettingsStore store(settingsPath());
    // The JSON reader refuses NUL in keys: such a key is refused rather than saved unreadably.
    store.setIntForKey(std::string("key\0nul", 7), 5);
    EXPECT_FALSE(store.hasKey(std::string("key\0nul", 7)));
    EXPECT_EQ(takeLogLines().size(), 1u);

    store.setStringForKey("name", "a\xFF"
                                  "b\xC0\xAF"
                                  "c\xED\xA0\x80");  // stray, overlong, surrogate
    store.setIntForKey("k\xFE", 4);
    EXPECT_EQ(takeLogLines().size(), 2u);
    const std::string repaired = "a\xEF\xBF\xBD"
                                 "b\xEF\xBF\xBD\xEF\xBF\xBD"
                                 "c\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD";
    EXPECT_EQ(store.stringForKey("name"), repaired);
    EXPECT_EQ(store.intForKey("k\xFE"), 4) << "the same key reaches the repaired entry";
    ASSERT_TRUE(store.flush());

    SettingsStore reloaded(settingsPath());
    EXPECT_EQ(reloaded.values(), store.values());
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
    std::minstd_rand random(7);
    for (int i = 0; i < 300; ++i) garbage += static_cast<char>(random() & 0xFF);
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
        static int folderNumber = 0;
        const fs::path folder = dataDir / ("case-" + std::to_string(++folderNumber));
        fs::create_directory(folder);
        const std::string path = (folder / "settings.json").string();
        std::map<std::string, SettingsStore::Value> expected;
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
        takeLogLines();

        SettingsStore store(path);
        EXPECT_EQ(store.values(), expected);
        std::vector<std::string> lines = takeLogLines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(path), std::string::npos) << lines[0];
        Json asJson(json_string(lines[0].c_str()));
        EXPECT_TRUE(asJson) << "the log line is not UTF-8, so the automation dump cannot carry it: " << lines[0];
        EXPECT_NE(lines[0].find(withBackup ? "loaded the save before it" : "using the defaults"), std::string::npos)
            << lines[0];
        EXPECT_FALSE(fs::exists(path));
        EXPECT_EQ(readBytes(folder / "settings.json.bad-1"), bytes) << "the damaged file is kept as it was";

        // The next save starts a good file and leaves the damaged copy alone.
        store.setIntForKey("lives", 2);
        ASSERT_TRUE(store.flush());
        expected["lives"] = 2;
        EXPECT_EQ(SettingsStore(path).values(), expected);
        EXPECT_EQ(readBytes(folder / "settings.json.bad-1"), bytes);
    }
};

TEST_F(SettingsStoreDamageTest, DamagedFilesLoadAsTheSaveBeforeOrTheDefaultsAndAreKeptAside)
{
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
    for (const std::string& bytes : copies) {
        writeBytes(settingsPath(), bytes);
        SettingsStore store(settingsPath());
        EXPECT_TRUE(store.values().empty());
    }
    for (std::size_t i = 0; i < copies.size(); ++i)
        EXPECT_EQ(readBytes(dataDir / ("settings.json.bad-" + std::to_string(i + 1))), copies[i]);
    EXPECT_EQ(takeLogLines().size(), copies.size());
}

TEST_F(SettingsStoreDamageTest, AFolderInPlaceOfTheFileIsKeptAsideToo)
{
    fs::create_directories(dataDir / "settings.json" / "inside");
    SettingsStore store(settingsPath());
    EXPECT_TRUE(store.values().empty());
    EXPECT_EQ(takeLogLines().size(), 1u);
    EXPECT_TRUE(fs::is_directory(dataDir / "settings.json.bad-1" / "inside"));
    store.setIntForKey("score", 1);
    EXPECT_TRUE(store.flush());
}

TEST_F(SettingsStoreTest, AStaleTemporaryFileIsIgnoredAndRemoved)
{
    {
        SettingsStore store(settingsPath());
        store.setIntForKey("score", 5);
        ASSERT_TRUE(store.flush());
    }
    const std::string good = readBytes(settingsPath());
    // What a save cut short by a kill leaves: the start of the next file.
    writeBytes(settingsPath() + ".tmp", "{\n  \"score\": 6,\n  \"li");
    takeLogLines();

    SettingsStore store(settingsPath());
    EXPECT_EQ(store.intForKey("score"), 5);
    EXPECT_TRUE(takeLogLines().empty());
    EXPECT_EQ(readBytes(settingsPath()), good);
    EXPECT_FALSE(fs::exists(settingsPath() + ".tmp"));

    // A temporary file without any settings file is no settings either.
    fs::remove(settingsPath());
    writeBytes(settingsPath() + ".tmp", "{\"score\": 9}");
    EXPECT_TRUE(SettingsStore(settingsPath()).values().empty());
    EXPECT_FALSE(fs::exists(settingsPath() + ".tmp"));
    EXPECT_FALSE(fs::exists(settingsPath() + ".bad-1"));
}

TEST_F(SettingsStoreTest, AMissingFileWithABackupLoadsTheBackup)
{
    SettingsStore store(settingsPath());
    store.setIntForKey("score", 1);
    ASSERT_TRUE(store.flush());
    store.setIntForKey("score", 2);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(SettingsStore(settingsPath() + ".bak").intForKey("score"), 1);
    // What a damaged file that was set aside leaves when no save followed.
    fs::rename(settingsPath(), settingsPath() + ".bad-1");
    takeLogLines();
    EXPECT_EQ(SettingsStore(settingsPath()).intForKey("score"), 1);
    EXPECT_EQ(takeLogLines().size(), 1u);
}

TEST_F(SettingsStoreTest, AFailedSaveReportsFalseWithOneLogLineAndKeepsTheValues)
{
    struct Case {
        const char* name;
        std::string path;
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
        takeLogLines();
        store.setIntForKey("score", 3);
        EXPECT_FALSE(store.flush());
        std::vector<std::string> lines = takeLogLines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("cannot save"), std::string::npos) << lines[0];
        EXPECT_EQ(store.intForKey("score"), 3);
        EXPECT_FALSE(fs::exists(path + ".tmp"));
    }
}

TEST_F(SettingsStoreTest, ValuesTooLongToLoadAgainAreNotSaved)
{
    SettingsStore store(settingsPath());
    store.setIntForKey("score", 1);
    ASSERT_TRUE(store.flush());
    const std::string before = readBytes(settingsPath());
    store.setStringForKey("note", std::string(SettingsStore::maxFileBytes, 'x'));
    takeLogLines();
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(takeLogLines().size(), 1u);
    EXPECT_EQ(readBytes(settingsPath()), before);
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
        int status = waitForExit(child.pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the flusher ended by itself with status " << status;
        const int committed = saves.last(onDisk);
        if (fs::exists(path + ".tmp")) ++insideSave;

        takeLogLines();
        SettingsStore store(path);
        ASSERT_EQ(takeLogLines(), std::vector<std::string>{});
        const int n = store.values().empty() ? 0 : store.intForKey("score", -1);
        ASSERT_TRUE(n == committed || n == committed + 1)
            << "the file holds save " << n << " but the last committed save is " << committed;
        if (n > 0) {
            ASSERT_EQ(store.intForKey("lives", -1), n);
            ASSERT_EQ(store.boolForKey("isNewUser", !flusher::flagFor(n)), flusher::flagFor(n));
            ASSERT_EQ(store.boolForKey("TolmoPrivacyPolicy", !flusher::flagFor(n)), flusher::flagFor(n));
            ASSERT_EQ(store.stringForKey("note"), flusher::noteFor(n));
            ASSERT_EQ(store.values().size(), 5u);
        }
        onDisk = n;
    }
    for (const std::string& name : filesIn(dataDir))
        EXPECT_TRUE(name == "settings.json" || name == "settings.json.bak") << "left behind: " << name;
    RecordProperty("killsInsideASave", insideSave);
    RecordProperty("lastSave", onDisk);
    // With the flusher doing nothing but save, a temporary file is there almost all the time.
    EXPECT_GT(insideSave, 0) << "no kill landed inside a save: the test did not test anything";
}

// One traced line of strace -y output.
struct Traced {
    std::string line;
    bool startsWith(const std::string& call) const { return line.rfind(call + "(", 0) == 0; }
    bool has(const std::string& text) const { return line.find(text) != std::string::npos; }
    bool succeeded() const { return line.size() >= 4 && line.compare(line.size() - 4, 4, " = 0") == 0; }
    long long result() const
    {
        std::size_t at = line.rfind(" = ");
        return at == std::string::npos ? -1 : std::atoll(line.c_str() + at + 3);
    }
};

TEST_F(SettingsStoreCrashTest, ASaveSyncsTheTemporaryFileThenRenamesItThenSyncsTheFolder)
{
    const fs::path folder = fs::canonical(dataDir);
    const std::string path = (folder / "settings.json").string();
    const std::string temporary = path + ".tmp";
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
    const std::string tmpFd = "<" + temporary + ">";
    const std::string folderFd = "<" + folder.string() + ">";
    long long bytesWritten = 0;
    int lastWrite = -1, fileSync = -1, rename = -1, folderSync = -1;
    for (int i = 0; i < static_cast<int>(calls.size()); ++i) {
        const Traced& c = calls[i];
        if ((c.startsWith("write") || c.startsWith("pwrite64") || c.startsWith("writev")) && c.has(tmpFd + ",")) {
            EXPECT_EQ(fileSync, -1) << "written after its sync: " << c.line;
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
    EXPECT_LT(lastWrite, fileSync);
    EXPECT_LT(fileSync, rename);
    EXPECT_LT(rename, folderSync);
    EXPECT_EQ(SettingsStore(path).intForKey("score"), 2);
}

}  // namespace
