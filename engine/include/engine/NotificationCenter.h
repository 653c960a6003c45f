#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Object;

/// Named notifications between objects that do not know each other.
class NotificationCenter {
public:
    using Callback = std::function<void(Object* payload)>;
    static NotificationCenter& instance();

    /// `observer` (not owned) gets `callback` for each post of `name`; it removes itself before it goes.
    void addObserver(const void* observer, const std::string& name, Callback callback);
    void removeObserver(const void* observer, const std::string& name);
    void removeAllObservers(const void* observer);
    /// Forgets every observer (a fresh start of the engine).
    void removeEveryObserver();
    /// Calls every observer of `name`, in the order they were added.
    void postNotification(const std::string& name, Object* payload = nullptr);

private:
    struct Observer {
        const void* observer;
        std::string name;
        Callback callback;
        bool removed = false;
    };
    std::vector<Observer> observers_;
    int posting_ = 0;
};

}  // namespace engine
