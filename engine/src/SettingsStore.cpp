/*
 * Holds settings in a map from key to a typed value, behind one shared store. Getters fall back to
 * the caller's default when the key is absent or holds another type.
 */
#include "engine/SettingsStore.h"

#include <memory>

#include "engine/FileUtils.h"

namespace engine {

namespace {
std::unique_ptr<SettingsStore>& shared()
{
    // The holder is never destroyed; only the store inside it is, by resetInstance.
    static auto* store = new std::unique_ptr<SettingsStore>();
    return *store;
}
}  // namespace

SettingsStore& SettingsStore::instance()
{
    auto& s = shared();
    // The writable path is read only when the store is made, so it must be set before the first
    // call or a reset.
    if (!s) s = std::make_unique<SettingsStore>(FileUtils::instance().writablePath() + "settings.json");
    return *s;
}

// References obtained from instance() earlier dangle after this; the next instance() makes a new
// store.
void SettingsStore::resetInstance() { shared().reset(); }

SettingsStore::SettingsStore(std::string filePath) : filePath_(std::move(filePath)) { load(); }

bool SettingsStore::boolForKey(const std::string& key, bool defaultValue) const
{
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (auto* b = std::get_if<bool>(&it->second)) return *b;
    return defaultValue;
}

int SettingsStore::intForKey(const std::string& key, int defaultValue) const
{
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // No conversion between types: after setBoolForKey("x", true), intForKey("x", 7) gives 7.
    if (auto* i = std::get_if<int>(&it->second)) return *i;
    return defaultValue;
}

std::string SettingsStore::stringForKey(const std::string& key, const std::string& defaultValue) const
{
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    return defaultValue;
}

void SettingsStore::setBoolForKey(const std::string& key, bool value) { values_[key] = value; }
void SettingsStore::setIntForKey(const std::string& key, int value) { values_[key] = value; }
void SettingsStore::setStringForKey(const std::string& key, const std::string& value) { values_[key] = value; }
bool SettingsStore::hasKey(const std::string& key) const { return values_.count(key) != 0; }
void SettingsStore::removeKey(const std::string& key) { values_.erase(key); }

// Placeholder persistence: replaced by the durable JSON store.
bool SettingsStore::flush() { return true; }
void SettingsStore::load() {}

}  // namespace engine
