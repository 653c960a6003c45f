#include "engine/SettingsStore.h"

#include <jansson.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <memory>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "files/FileIo.h"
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

// Parses the file at `path`; false with `problem` set when it is missing, unreadable or damaged.
bool loadSettings(const std::string& path, std::map<std::string, SettingsStore::Value>& values, std::string& problem,
                  bool& missing)
{
    fileio::ReadResult read = fileio::readWholeFile(path, SettingsStore::maxFileBytes);
    missing = read.status == fileio::ReadStatus::missing;
    if (read.status != fileio::ReadStatus::ok) {
        problem = (read.status == fileio::ReadStatus::tooLarge ? "is " : "cannot be read: ") + read.error;
        return false;
    }
    return parseSettings(read.contents, values, problem);
}

bool pathExists(const std::string& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 || errno != ENOENT;
}

}  // namespace

SettingsStore::SettingsStore(std::string filePath) : filePath_(std::move(filePath)) { load(); }

bool SettingsStore::boolForKey(const std::string& key, bool defaultValue) const
{
    auto it = values_.find(storedKey(key));
    if (it == values_.end()) return defaultValue;
    if (auto* b = std::get_if<bool>(&it->second)) return *b;
    return defaultValue;
}

int SettingsStore::intForKey(const std::string& key, int defaultValue) const
{
    auto it = values_.find(storedKey(key));
    if (it == values_.end()) return defaultValue;
    if (auto* i = std::get_if<int>(&it->second)) return *i;
    return defaultValue;
}

std::string SettingsStore::stringForKey(const std::string& key, const std::string& defaultValue) const
{
    auto it = values_.find(storedKey(key));
    if (it == values_.end()) return defaultValue;
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    return defaultValue;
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
void SettingsStore::removeKey(const std::string& key) { values_.erase(storedKey(key)); }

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
}

bool SettingsStore::flush()
{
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
        return false;
    }
    std::string contents = std::string(text.get()) + "\n";
    if (contents.size() > maxFileBytes) {
        // A file this long would be refused by the next load, so it is not written at all.
        log("Settings: cannot save \"%s\" (%zu bytes of values, more than %zu)", filePath_.c_str(), contents.size(),
            maxFileBytes);
        return false;
    }
    // Never replace a good file with one that the next load would refuse.
    std::map<std::string, Value> check;
    std::string problem;
    if (!parseSettings(contents, check, problem) || check != values_) {
        log("Settings: cannot save \"%s\" (the JSON made from the values would not load back)", filePath_.c_str());
        return false;
    }
    refreshBackup();
    std::string error;
    if (!fileio::writeFileAtomically(filePath_, contents, error)) {
        log("Settings: cannot save \"%s\" (%s)", filePath_.c_str(), error.c_str());
        return false;
    }
    return true;
}

// Keeps the file about to be replaced as "<file>.bak": a hard link costs no copy, and the file
// is always one that this store wrote or loaded. Best effort: without it flush still works.
void SettingsStore::refreshBackup() const
{
    const std::string backup = filePath_ + ".bak";
    if (::unlink(backup.c_str()) != 0 && errno != ENOENT) return;
    (void)::link(filePath_.c_str(), backup.c_str());
}

// Renames the damaged file to the first free "<file>.bad-<n>"; returns how the log line should
// name the result.
std::string SettingsStore::setAside() const
{
    for (int n = 1; n <= 1000; ++n) {
        std::string aside = filePath_ + ".bad-" + std::to_string(n);
        if (pathExists(aside)) continue;
        if (::rename(filePath_.c_str(), aside.c_str()) == 0) return "kept it as \"" + aside + "\"";
        int errorNumber = errno;
        return "could not keep it aside (" + fileio::errorText(errorNumber) + ")";
    }
    return "could not keep it aside (1000 damaged copies are there already)";
}

void SettingsStore::load()
{
    values_.clear();
    // A temporary file is only ever complete once renamed; one still there is from a save that
    // was cut short, and the file it was meant to replace is intact.
    ::unlink(fileio::temporaryPathFor(filePath_).c_str());

    std::string problem;
    bool missing = false;
    if (loadSettings(filePath_, values_, problem, missing)) return;

    const std::string backup = filePath_ + ".bak";
    std::string backupProblem;
    bool backupMissing = false;
    bool fromBackup = loadSettings(backup, values_, backupProblem, backupMissing);
    if (missing) {
        // No file and no backup: a fresh install. A backup alone remains when a damaged file
        // was set aside and nothing was saved since.
        if (fromBackup) log("Settings: \"%s\" is missing; loaded the save before it", filePath_.c_str());
        return;
    }
    std::string kept = setAside();
    log("Settings: \"%s\" %s; %s and %s", filePath_.c_str(), problem.c_str(), kept.c_str(),
        fromBackup ? "loaded the save before it" : "using the defaults");
}

}  // namespace engine
