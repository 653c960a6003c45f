/*
 * Calls the callbacks registered under a name, in the order they were added. Callbacks may add,
 * remove or post again, so while posting_ is above zero removals only mark entries, and the
 * outermost post erases them.
 */
#include "engine/NotificationCenter.h"

#include <algorithm>

#include "engine/Services.h"

namespace engine {

NotificationCenter& NotificationCenter::instance() { return Services::current().notifications(); }

void NotificationCenter::removeEveryObserver()
{
    for (auto& o : observers_) o.removed = true;
    if (!posting_) observers_.clear();
}

void NotificationCenter::addObserver(const void* observer, const std::string& name, Callback callback)
{
    // A repeated registration keeps the first callback and drops the new one.
    for (const auto& o : observers_)
        if (!o.removed && o.observer == observer && o.name == name) return;
    observers_.push_back({observer, name, std::move(callback)});
}

void NotificationCenter::removeObserver(const void* observer, const std::string& name)
{
    for (auto& o : observers_)
        if (o.observer == observer && o.name == name) o.removed = true;
    if (!posting_)
        observers_.erase(
            std::remove_if(observers_.begin(), observers_.end(), [](const Observer& o) { return o.removed; }),
            observers_.end());
}

void NotificationCenter::removeAllObservers(const void* observer)
{
    for (auto& o : observers_)
        if (o.observer == observer) o.removed = true;
    if (!posting_)
        observers_.erase(
            std::remove_if(observers_.begin(), observers_.end(), [](const Observer& o) { return o.removed; }),
            observers_.end());
}

void NotificationCenter::postNotification(const std::string& name, Object* payload)
{
    ++posting_;
    // Fixed before the loop, so observers added by a callback first hear the next post.
    std::size_t count = observers_.size();
    for (std::size_t i = 0; i < count && i < observers_.size(); ++i) {
        if (observers_[i].removed || observers_[i].name != name) continue;
        Callback callback = observers_[i].callback;  // the list may grow while it runs
        callback(payload);
    }
    // Nested posts share the list: erasing at an inner level would shift the indexes the outer
    // loop still uses.
    if (--posting_ == 0)
        observers_.erase(
            std::remove_if(observers_.begin(), observers_.end(), [](const Observer& o) { return o.removed; }),
            observers_.end());
}

}  // namespace engine
