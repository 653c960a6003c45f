#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <variant>

namespace engine {

namespace fileio {
class SerialWorker;
}

/// Booleans, integers and strings by key, kept in a JSON file in the writable folder. Changes
/// stay in memory until `flush`, which replaces the file atomically: after a crash at any
/// moment the folder holds the old values or the new ones, never only a mix or a broken file.
/// Load and flush take turns with other processes through a lock on "<file>.lock".
/// A file that holds anything `flush` would not have written (or is not a regular file) is set
/// aside as "<file>.bad-<n>" and the values of the save before it ("<file>.bak") or none are
/// used. A file that is there but cannot be read is left alone: the defaults are used and no
/// flush of this store replaces it.
class SettingsStore {
public:
    using Value = std::variant<bool, int, std::string>;

    /// Files longer than this are not settings written by this store; they are set aside.
    static constexpr std::size_t maxFileBytes = 1 << 20;

    /// The engine's store (Services::settings): the "settings.json" of the writable folder that
    /// the host's start call gave.
    static SettingsStore& instance();
    /// Forgets the engine's store so that the next instance() loads anew from the file layer's
    /// writable folder (tests: a relaunch, a new folder).
    static void resetInstance();

    /// A store kept in `filePath`, loaded from it now.
    explicit SettingsStore(std::string filePath);
    /// Waits for the saves still being written (flushInBackground).
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    /// The value of `key`, or `defaultValue` when the key is missing or holds another kind. A
    /// value of another kind read from the file is logged once per key, and that file is kept
    /// aside as "<file>.bad-<n>" before the next flush replaces it.
    bool boolForKey(const std::string& key, bool defaultValue = false) const;
    /// The value of `key`, or `defaultValue` when the key is missing or holds another kind.
    int intForKey(const std::string& key, int defaultValue = 0) const;
    /// The value of `key`, or `defaultValue` when the key is missing or holds another kind.
    std::string stringForKey(const std::string& key, const std::string& defaultValue = {}) const;
    /// Sets `key` in memory (any earlier kind is replaced); `flush` saves it.
    void setBoolForKey(const std::string& key, bool value);
    /// Sets `key` in memory (any earlier kind is replaced); `flush` saves it.
    void setIntForKey(const std::string& key, int value);
    /// Sets `key` in memory; bytes that are not UTF-8 are stored as U+FFFD (with a log line).
    void setStringForKey(const std::string& key, const std::string& value);
    /// True when `key` holds a value of any kind.
    bool hasKey(const std::string& key) const;
    /// Forgets `key` in memory; `flush` saves that.
    void removeKey(const std::string& key);

    /// Writes every value to the file; false (and a log line) if it could not, or if the file
    /// could not be read at load.
    [[nodiscard]] bool flush();
    /// As `flush`, but the file is written on the store's own thread, so that the caller (a
    /// frame of the game) never waits for the disk: the values are turned into the file's text
    /// now, and saves are written in the order made. False (and a log line) when the values
    /// cannot be saved at all; a write that fails later is logged then, and the values go out
    /// with the next save. `flush`, `waitForSaves` and the store's end wait for these saves.
    [[nodiscard]] bool flushInBackground();
    /// Waits until every save handed to the store's thread is written; false (and each failure
    /// was logged) when one since the last wait failed.
    bool waitForSaves();
    /// Every value, by key.
    const std::map<std::string, Value>& values() const { return values_; }
    const std::string& filePath() const { return filePath_; }

private:
    void load();
    /// The file's text for the values now; empty (and a log line) when they cannot be saved.
    std::string prepareSave() const;
    /// The file as loaded when it held a value of the wrong kind and is to be kept aside before
    /// the next save (asked once), else empty.
    std::string takeTextToKeepAside();
    /// The store's file holds `contents` now.
    void holdSaved(std::string contents);
    /// The value of `key` if it holds a T, else `defaultValue` (a wrong kind is noted).
    template <typename T>
    T valueFor(const std::string& key, T defaultValue) const;
    void set(const std::string& key, Value value);
    void noteWrongKind(const std::string& key, const Value& held, const char* wanted) const;
    void takeLoaded(std::map<std::string, Value> values, std::string text);

    std::string filePath_;
    std::map<std::string, Value> values_;
    std::string loadedText_;                         // the file the values came from, as it was read
    std::string unreadableBecause_;                  // set when the file could not be read: no flush replaces it
    mutable std::set<std::string> fromFile_;         // keys that still hold what the file held
    mutable std::set<std::string> wrongKindLogged_;  // keys whose wrong kind was logged
    mutable bool keepAsideBeforeFlush_ = false;
    std::unique_ptr<fileio::SerialWorker> writer_;  // made with the first background save
};

}  // namespace engine
