#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

class Object;

/// Timers and per-frame updates of engine objects. Time comes only from `update(dt)`.
/// Targets are not owned: an object unschedules itself before it goes.
class Scheduler {
public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned repeatForever = 0xffffffffu;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// Calls `callback(elapsed)` every `intervalSeconds` (0: every frame) after an initial
    /// `delaySeconds`; fires `repeat` + 1 times in all (repeatForever: until unscheduled).
    /// The time past each firing is carried into the next interval, so timers do not drift; an
    /// interval shorter than the frame fires as many times in that frame as it fell due.
    /// Scheduling the same target and key again replaces that timer.
    void schedule(Object* target, const std::string& key, Callback callback, float intervalSeconds,
                  unsigned repeat = repeatForever, float delaySeconds = 0, bool paused = false);
    void unschedule(Object* target, const std::string& key);
    bool isScheduled(Object* target, const std::string& key) const;
    /// Calls `callback(dt)` every frame; lower priorities run first.
    void scheduleUpdate(Object* target, Callback callback, int priority = 0, bool paused = false);
    void unscheduleUpdate(Object* target);
    /// Removes every timer and the per-frame update of `target`.
    void unscheduleAll(Object* target);
    /// Paused targets keep their timers but their time stands still. Pausing a target that has
    /// nothing scheduled leaves nothing to hold: what it schedules afterwards is paused as its
    /// own `paused` argument says (a node passes whether it is off the screen).
    void pauseTarget(Object* target);
    void resumeTarget(Object* target);
    bool isTargetPaused(Object* target) const;
    /// Removes everything (tests, shutdown).
    void unscheduleEverything();

    /// Advances every timer by `dt` seconds and fires those that are due.
    void update(float dt);

private:
    struct Timer;
    struct Update;
    // Firing order is the order of the lists; the maps find a target's entries without a scan,
    // so pausing, resuming or unscheduling one target costs the same however many there are.
    std::vector<std::unique_ptr<Timer>> timers_;
    std::vector<std::unique_ptr<Update>> updates_;
    std::unordered_map<Object*, std::vector<Timer*>> timersByTarget_;
    std::unordered_map<Object*, Update*> updateByTarget_;
    std::unordered_set<Object*> pausedTargets_;
    std::size_t cancelledTimers_ = 0;
    std::size_t cancelledUpdates_ = 0;
    int updating_ = 0;
    void cancel(Timer* timer);
    void cancel(Update* update);
    Timer* findTimer(Object* target, const std::string& key) const;
    /// Drops cancelled entries once they make up half a list (or always, with `force`), so a
    /// run of cancellations costs linear time in all.
    void sweep(bool force = false);
};

}  // namespace engine
