#pragma once

#include <map>
#include <string>
#include <variant>

namespace engine {

/// Booleans, integers and strings by key, kept in a JSON file in the writable folder. Changes
/// stay in memory until `flush`, which replaces the file atomically: after a crash at any
/// moment the file holds the old values or the new ones, never a mix or a broken file.
class SettingsStore {
public:
    using Value = std::variant<bool, int, std::string>;

    /// The store of the writable folder's "settings.json", loaded on first use.
    static SettingsStore& instance();
    /// Forgets the shared store so that the next instance() loads anew (tests, a new folder).
    static void resetInstance();

    /// A store kept in `filePath`, loaded from it now.
    explicit SettingsStore(std::string filePath);

    bool boolForKey(const std::string& key, bool defaultValue = false) const;
    int intForKey(const std::string& key, int defaultValue = 0) const;
    std::string stringForKey(const std::string& key, const std::string& defaultValue = {}) const;
    void setBoolForKey(const std::string& key, bool value);
    void setIntForKey(const std::string& key, int value);
    void setStringForKey(const std::string& key, const std::string& value);
    bool hasKey(const std::string& key) const;
    void removeKey(const std::string& key);

    /// Writes every value to the file; false (and a log line) if it could not.
    [[nodiscard]] bool flush();
    /// Every value, by key.
    const std::map<std::string, Value>& values() const { return values_; }
    const std::string& filePath() const { return filePath_; }

private:
    void load();
    std::string filePath_;
    std::map<std::string, Value> values_;
};

}  // namespace engine
