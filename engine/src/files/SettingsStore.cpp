#include "engine/SettingsStore.h"

#include <dirent.h>
#include <fcntl.h>
#include <jansson.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "files/FileIo.h"
#include "files/FileLock.h"
#include "files/SerialWorker.h"
#include "text/Utf8.h"

namespace engine {

namespace {

struct JsonDeleter {
    void operator()(json_t* json) const { json_decref(json); }
};
using Json = std::unique_ptr<json_t, JsonDeleter>;

// The key as it is stored: only UTF-8 can be written to the file, so every access to a key
// that is not UTF-8 goes to its repaired form, and reads see what a reload would give.
std::string storedKey(const std::string& key) { return utf8::isValid(key) ? key : utf8::repaired(key); }

// Reads a document that flush could have written: one object of booleans, integers that fit
// an int and strings. Anything else is refused whole, so a load never yields part of a file.
bool parseSettings(const std::string& text, std::map<std::string, SettingsStore::Value>& values, std::string& problem)
{
    if (text.empty()) {
        problem = "is empty";
        return false;
    }
    json_error_t error;
    Json root(json_loadb(text.data(), text.size(), JSON_REJECT_DUPLICATES | JSON_ALLOW_NUL, &error));
    if (!root) {
        // The reader quotes the bytes it stopped at, which need not be UTF-8; the log must be.
        problem = "does not parse (line " + std::to_string(error.line) + ": " + utf8::repaired(error.text) + ")";
        return false;
    }
    if (!json_is_object(root.get())) {
        problem = "does not hold an object";
        return false;
    }
    std::map<std::string, SettingsStore::Value> parsed;
    for (void* it = json_object_iter(root.get()); it; it = json_object_iter_next(root.get(), it)) {
        std::string key(json_object_iter_key(it), json_object_iter_key_len(it));
        json_t* value = json_object_iter_value(it);
        if (json_is_boolean(value)) {
            parsed[key] = json_is_true(value);
        } else if (json_is_integer(value)) {
            json_int_t number = json_integer_value(value);
            if (number < INT_MIN || number > INT_MAX) {
                problem = "holds \"" + key + "\" = " + std::to_string(number) + ", outside the integer range";
                return false;
            }
            parsed[key] = static_cast<int>(number);
        } else if (json_is_string(value)) {
            parsed[key] = std::string(json_string_value(value), json_string_length(value));
        } else {
            problem = "holds \"" + key + "\" of a kind the store does not keep";
            return false;
        }
    }
    values = std::move(parsed);
    return true;
}

enum class LoadStatus { ok, missing, unreadable, damaged };

struct Loaded {
    LoadStatus status = LoadStatus::missing;
    std::map<std::string, SettingsStore::Value> values;
    std::string text;
    std::string problem;  // why it did not load, for a log line
};

// Reads and parses the file at `path`. A file that is there but cannot be opened or read is
// `unreadable` (nothing is known about what it holds); anything else that is not a save this
// store could have written is `damaged`.
Loaded loadSettings(const std::string& path)
{
    Loaded loaded;
    fileio::ReadResult read = fileio::readWholeFile(path, SettingsStore::maxFileBytes);
    switch (read.status) {
    case fileio::ReadStatus::ok: break;
    case fileio::ReadStatus::missing: loaded.status = LoadStatus::missing; return loaded;
    case fileio::ReadStatus::failed:
        loaded.status = LoadStatus::unreadable;
        loaded.problem = "cannot be read (" + read.error + ")";
        return loaded;
    case fileio::ReadStatus::notRegular:
    case fileio::ReadStatus::tooLarge:
        loaded.status = LoadStatus::damaged;
        loaded.problem = "is " + read.error;
        return loaded;
    }
    loaded.status = parseSettings(read.contents, loaded.values, loaded.problem) ? LoadStatus::ok : LoadStatus::damaged;
    loaded.text = std::move(read.contents);
    return loaded;
}

bool isFolder(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool modifiedTime(const std::string& path, struct timespec& time)
{
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return false;
    time = info.st_mtim;
    return true;
}

bool notOlder(const struct timespec& a, const struct timespec& b)
{
    return a.tv_sec > b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec >= b.tv_nsec);
}

std::string lockPathFor(const std::string& path) { return path + ".lock"; }
std::string backupPathFor(const std::string& path) { return path + ".bak"; }
// The backup is refreshed through a temporary name of the same kind as a save's.
std::string backupTemporaryPrefixFor(const std::string& path)
{
    return fileio::temporaryPrefixFor(backupPathFor(path));
}

// The files whose paths begin with `prefix`: the temporary files that saves (or backup
// refreshes) leave when they are cut short, complete but not renamed yet, or the start of one.
std::vector<std::string> filesStartingWith(const std::string& prefix)
{
    std::vector<std::string> found;
    const std::string folder = fileio::parentFolderOf(prefix);
    const std::string namePrefix = prefix.substr(prefix.find_last_of('/') + 1);
    struct DirCloser {
        void operator()(DIR* dir) const { ::closedir(dir); }
    };
    std::unique_ptr<DIR, DirCloser> dir(::opendir(folder.c_str()));
    if (!dir) return found;
    while (dirent* entry = ::readdir(dir.get())) {
        std::string entryName = entry->d_name;
        if (entryName.rfind(namePrefix, 0) == 0) found.push_back(folder + "/" + entryName);
    }
    return found;
}

// Under the lock no save is under way, so every temporary file is one a save left behind.
void removeTemporaries(const std::string& path)
{
    for (const std::string& prefix : {fileio::temporaryPrefixFor(path), backupTemporaryPrefixFor(path)})
        for (const std::string& temporary : filesStartingWith(prefix)) ::unlink(temporary.c_str());
}

// Makes "<file>.bak" the file about to be replaced, without a moment in which no backup is
// there: a hard link under a temporary name (no copy), renamed over the old backup. When there
// is no file, the backup stays: it is then the only good copy. Best effort: a save works
// without it.
void refreshBackup(const std::string& path)
{
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return;
    const std::string link = backupTemporaryPrefixFor(path) + std::to_string(::getpid());
    ::unlink(link.c_str());
    if (::link(path.c_str(), link.c_str()) != 0) return;
    // When the backup is already this file, the rename does nothing and the link stays.
    (void)::rename(link.c_str(), backupPathFor(path).c_str());
    ::unlink(link.c_str());
}

// Renames `path` to the first free "<path>.bad-<n>"; returns how the log line should name the
// result. Only a name that is taken moves on to the next number; any other failure is reported.
std::string setAside(const std::string& path)
{
    for (int n = 1; n <= 1000; ++n) {
        const std::string aside = path + ".bad-" + std::to_string(n);
        if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0)
            return "kept it as \"" + aside + "\"";
        int errorNumber = errno;
        if (errorNumber == EEXIST) continue;
        if (errorNumber == EINVAL || errorNumber == ENOSYS) {
            // A file system without no-replace renames: look first, then rename.
            struct stat info {};
            if (::lstat(aside.c_str(), &info) == 0) continue;
            if (errno == ENOENT && ::rename(path.c_str(), aside.c_str()) == 0) return "kept it as \"" + aside + "\"";
            errorNumber = errno;
        }
        return "could not keep it aside (" + fileio::errorText(errorNumber) + ")";
    }
    return "could not keep it aside (\"" + path + ".bad-1\" to \"" + path + ".bad-1000\" are all taken)";
}

// Writes `text` to the first free "<path>.bad-<n>" (created exclusively); returns its name or
// an empty string with `error` set.
std::string writeAside(const std::string& path, const std::string& text, std::string& error)
{
    for (int n = 1; n <= 1000; ++n) {
        const std::string aside = path + ".bad-" + std::to_string(n);
        int fd = ::open(aside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) {
            error = fileio::errorText(errno);
            return {};
        }
        int errorNumber = 0;
        bool written = fileio::writeAllAndSync(fd, text, errorNumber);
        ::close(fd);
        if (written) return aside;
        ::unlink(aside.c_str());
        error = fileio::errorText(errorNumber);
        return {};
    }
    error = "\"" + path + ".bad-1\" to \"" + path + ".bad-1000\" are all taken";
    return {};
}

// Keeps `text`, the file as it was loaded, aside before a save replaces it.
void keepLoadedFileAside(const std::string& path, const std::string& text)
{
    std::string error;
    std::string aside = writeAside(path, text, error);
    if (aside.empty())
        log("Settings: could not keep the file with a value of the wrong kind aside (%s); saving anyway",
            error.c_str());
    else
        log("Settings: kept the file with a value of the wrong kind as \"%s\"", aside.c_str());
}

// Replaces the file at `path` with `contents`, under the lock, keeping `aside` (when not empty:
// the file as loaded) aside first; false and a log line when it could not.
bool writeSave(const std::string& path, const std::string& contents, const std::string& aside)
{
    // Another process saving into the same folder waits here, or this one waits for it.
    fileio::FileLock lock(lockPathFor(path));
    removeTemporaries(path);
    if (!aside.empty()) keepLoadedFileAside(path, aside);
    refreshBackup(path);
    std::string error;
    if (!fileio::writeFileAtomically(path, contents, error)) {
        log("Settings: cannot save \"%s\" (%s)", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

const char* kindName(const SettingsStore::Value& value)
{
    if (std::holds_alternative<bool>(value)) return "a boolean";
    if (std::holds_alternative<int>(value)) return "an integer";
    return "a string";
}

}  // namespace

SettingsStore::SettingsStore(std::string filePath) : filePath_(std::move(filePath)) { load(); }

template <typename T>
T SettingsStore::valueFor(const std::string& key, T defaultValue) const
{
    auto it = values_.find(storedKey(key));
    if (it == values_.end()) return defaultValue;
    if (auto* value = std::get_if<T>(&it->second)) return *value;
    noteWrongKind(it->first, it->second, kindName(Value(std::in_place_type<T>)));
    return defaultValue;
}

bool SettingsStore::boolForKey(const std::string& key, bool defaultValue) const { return valueFor(key, defaultValue); }

int SettingsStore::intForKey(const std::string& key, int defaultValue) const { return valueFor(key, defaultValue); }

std::string SettingsStore::stringForKey(const std::string& key, const std::string& defaultValue) const
{
    return valueFor(key, defaultValue);
}

// A value of the wrong kind that the file held is a save this game did not write as it reads
// it; the next flush would write the default over it, so the file is kept aside first. Values
// that this run set itself are the caller's own business.
void SettingsStore::noteWrongKind(const std::string& key, const Value& held, const char* wanted) const
{
    if (!fromFile_.count(key)) return;
    keepAsideBeforeFlush_ = true;
    if (!wrongKindLogged_.insert(key).second) return;
    log("Settings: \"%s\" in \"%s\" holds %s where %s is read; using the default, and the file is kept aside "
        "before the next save",
        key.c_str(), filePath_.c_str(), kindName(held), wanted);
}

void SettingsStore::setBoolForKey(const std::string& key, bool value) { set(key, value); }
void SettingsStore::setIntForKey(const std::string& key, int value) { set(key, value); }

void SettingsStore::setStringForKey(const std::string& key, const std::string& value)
{
    if (utf8::isValid(value)) {
        set(key, value);
        return;
    }
    log("Settings: the value of \"%s\" is not UTF-8; its bad bytes are kept as U+FFFD", storedKey(key).c_str());
    set(key, utf8::repaired(value));
}

bool SettingsStore::hasKey(const std::string& key) const { return values_.count(storedKey(key)) != 0; }

void SettingsStore::removeKey(const std::string& key)
{
    values_.erase(storedKey(key));
    fromFile_.erase(storedKey(key));
}

void SettingsStore::set(const std::string& key, Value value)
{
    // The JSON reader refuses NUL in keys, so such a key could be saved but never loaded.
    if (key.find('\0') != std::string::npos) {
        log("Settings: the key \"%s\" holds a NUL byte; it is not stored", key.c_str());
        return;
    }
    if (!utf8::isValid(key))
        log("Settings: the key \"%s\" is not UTF-8; its bad bytes are kept as U+FFFD", utf8::repaired(key).c_str());
    values_[storedKey(key)] = std::move(value);
    fromFile_.erase(storedKey(key));
}

std::string SettingsStore::prepareSave() const
{
    if (!unreadableBecause_.empty()) {
        log("Settings: not saving \"%s\": at start it %s, so it may hold values this run never saw", filePath_.c_str(),
            unreadableBecause_.c_str());
        return {};
    }
    Json root(json_object());
    bool built = root != nullptr;
    for (auto it = values_.begin(); built && it != values_.end(); ++it) {
        const auto& [key, value] = *it;
        json_t* json = nullptr;
        if (auto* b = std::get_if<bool>(&value))
            json = json_boolean(*b);
        else if (auto* i = std::get_if<int>(&value))
            json = json_integer(*i);
        else
            json = json_stringn(std::get<std::string>(value).data(), std::get<std::string>(value).size());
        built = json && json_object_setn_new(root.get(), key.data(), key.size(), json) == 0;
    }
    std::unique_ptr<char, decltype(&std::free)> text(
        built ? json_dumps(root.get(), JSON_INDENT(2) | JSON_SORT_KEYS) : nullptr, &std::free);
    if (!text) {
        log("Settings: cannot save \"%s\" (the values could not be turned into JSON)", filePath_.c_str());
        return {};
    }
    std::string contents = std::string(text.get()) + "\n";
    if (contents.size() > maxFileBytes) {
        // A file this long would be refused by the next load, so it is not written at all.
        log("Settings: cannot save \"%s\" (%zu bytes of values, more than %zu)", filePath_.c_str(), contents.size(),
            maxFileBytes);
        return {};
    }
    // Never replace a good file with one that the next load would refuse.
    std::map<std::string, Value> check;
    std::string problem;
    if (!parseSettings(contents, check, problem) || check != values_) {
        log("Settings: cannot save \"%s\" (the JSON made from the values would not load back)", filePath_.c_str());
        return {};
    }
    return contents;
}

std::string SettingsStore::takeTextToKeepAside()
{
    std::string aside = keepAsideBeforeFlush_ ? loadedText_ : std::string();
    keepAsideBeforeFlush_ = false;
    return aside;
}

void SettingsStore::holdSaved(std::string contents)
{
    loadedText_ = std::move(contents);
    fromFile_.clear();
}

bool SettingsStore::flush()
{
    // Saves still being written go first, so the file ends with these values.
    waitForSaves();
    std::string contents = prepareSave();
    if (contents.empty()) return false;
    if (!writeSave(filePath_, contents, takeTextToKeepAside())) return false;
    holdSaved(std::move(contents));
    return true;
}

bool SettingsStore::flushInBackground()
{
    std::string contents = prepareSave();
    if (contents.empty()) return false;
    // The store holds these values as the file's from the moment the save is handed over.
    std::string aside = takeTextToKeepAside();
    holdSaved(contents);
    if (!writer_) writer_ = std::make_unique<fileio::SerialWorker>();
    writer_->post([path = filePath_, contents = std::move(contents), aside = std::move(aside)] {
        return writeSave(path, contents, aside);
    });
    return true;
}

bool SettingsStore::waitForSaves() { return !writer_ || writer_->wait(); }

SettingsStore::~SettingsStore() = default;

void SettingsStore::takeLoaded(std::map<std::string, Value> values, std::string text)
{
    values_ = std::move(values);
    loadedText_ = std::move(text);
    for (const auto& entry : values_) fromFile_.insert(entry.first);
}

void SettingsStore::load()
{
    values_.clear();
    loadedText_.clear();
    unreadableBecause_.clear();
    fromFile_.clear();
    wrongKindLogged_.clear();
    keepAsideBeforeFlush_ = false;

    // No folder: nothing to load and nobody to take turns with; the lock would need the folder.
    std::optional<fileio::FileLock> lock;
    if (isFolder(fileio::parentFolderOf(filePath_))) {
        lock.emplace(lockPathFor(filePath_));
        if (!lock->held()) log("Settings: loading without the lock (%s)", lock->error().c_str());
    }

    // A save cut short leaves its temporary file. Once complete it is the newest save: the
    // rename that was to follow is made now. Anything else there is the start of one, and a
    // backup's temporary link is never more than a second name of an older save.
    for (const std::string& temporary : filesStartingWith(backupTemporaryPrefixFor(filePath_)))
        ::unlink(temporary.c_str());
    std::string newest;
    Loaded newestSave;
    struct timespec newestTime {};
    for (const std::string& temporary : filesStartingWith(fileio::temporaryPrefixFor(filePath_))) {
        struct timespec time {};
        Loaded candidate = loadSettings(temporary);
        bool complete = candidate.status == LoadStatus::ok && modifiedTime(temporary, time);
        if (complete && (newest.empty() || notOlder(time, newestTime))) {
            if (!newest.empty()) ::unlink(newest.c_str());
            newest = temporary, newestSave = std::move(candidate), newestTime = time;
        } else {
            ::unlink(temporary.c_str());
        }
    }

    Loaded main = loadSettings(filePath_);
    if (main.status == LoadStatus::unreadable) {
        // Nothing is known about what it holds, so nothing may replace it.
        unreadableBecause_ = main.problem;
        log("Settings: \"%s\" %s; it is left as it is, the defaults are used and nothing is saved over it",
            filePath_.c_str(), main.problem.c_str());
        return;
    }
    struct timespec mainTime {};
    if (!newest.empty() &&
        (main.status != LoadStatus::ok || !modifiedTime(filePath_, mainTime) || notOlder(newestTime, mainTime))) {
        if (main.status == LoadStatus::damaged) {
            std::string kept = setAside(filePath_);
            log("Settings: \"%s\" %s; %s and finished the save that was cut short", filePath_.c_str(),
                main.problem.c_str(), kept.c_str());
        }
        refreshBackup(filePath_);
        std::string unsynced;  // best effort, as the save that was cut short would have been
        if (::rename(newest.c_str(), filePath_.c_str()) == 0)
            (void)fileio::syncFolderOf(filePath_, unsynced);
        else
            log("Settings: cannot finish the save in \"%s\" (%s)", newest.c_str(), fileio::errorText(errno).c_str());
        takeLoaded(std::move(newestSave.values), std::move(newestSave.text));
        return;
    }
    if (!newest.empty()) ::unlink(newest.c_str());
    if (main.status == LoadStatus::ok) {
        takeLoaded(std::move(main.values), std::move(main.text));
        return;
    }

    Loaded backup = loadSettings(backupPathFor(filePath_));
    bool fromBackup = backup.status == LoadStatus::ok;
    if (fromBackup) takeLoaded(std::move(backup.values), std::move(backup.text));
    if (main.status == LoadStatus::missing) {
        // No file and no backup: a fresh install. A backup alone remains when a damaged file
        // was set aside and nothing was saved since.
        if (fromBackup) log("Settings: \"%s\" is missing; loaded the save before it", filePath_.c_str());
        return;
    }
    std::string kept = setAside(filePath_);
    log("Settings: \"%s\" %s; %s and %s", filePath_.c_str(), main.problem.c_str(), kept.c_str(),
        fromBackup ? "loaded the save before it" : "using the defaults");
}

}  // namespace engine
