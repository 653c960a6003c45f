#include "engine/Scheduler.h"

#include <algorithm>

namespace engine {

namespace {
// Frames of 1/60 s add up with rounding error; a timer within this many seconds of its time is due.
constexpr double timeTolerance = 1e-6;
}  // namespace

struct Scheduler::Timer {
    Object* target;
    std::string key;
    Callback callback;
    double interval;
    double delay;
    unsigned repeat;  // further firings after the first; repeatForever for no end
    double elapsed = 0;
    unsigned fired = 0;
    bool waitingForDelay;
    bool cancelled = false;
};

struct Scheduler::Update {
    Object* target;
    Callback callback;
    int priority;
    bool cancelled = false;
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

void Scheduler::schedule(Object* target, const std::string& key, Callback callback, float intervalSeconds,
                         unsigned repeat, float delaySeconds, bool paused)
{
    unschedule(target, key);
    auto timer = std::make_unique<Timer>();
    timer->target = target;
    timer->key = key;
    timer->callback = std::move(callback);
    timer->interval = std::max(0.0f, intervalSeconds);
    timer->delay = std::max(0.0f, delaySeconds);
    timer->repeat = repeat;
    timer->waitingForDelay = delaySeconds > 0;
    timers_.push_back(std::move(timer));
    if (paused) pauseTarget(target);
}

void Scheduler::unschedule(Object* target, const std::string& key)
{
    for (auto& timer : timers_)
        if (!timer->cancelled && timer->target == target && timer->key == key) timer->cancelled = true;
    if (!updating_) sweep();
}

bool Scheduler::isScheduled(Object* target, const std::string& key) const
{
    return std::any_of(timers_.begin(), timers_.end(), [&](const auto& timer) {
        return !timer->cancelled && timer->target == target && timer->key == key;
    });
}

void Scheduler::scheduleUpdate(Object* target, Callback callback, int priority, bool paused)
{
    unscheduleUpdate(target);
    auto update = std::make_unique<Update>();
    update->target = target;
    update->callback = std::move(callback);
    update->priority = priority;
    // Keep the list ordered by priority; equal priorities in the order they came.
    auto at = std::upper_bound(updates_.begin(), updates_.end(), priority,
                               [](int p, const std::unique_ptr<Update>& u) { return p < u->priority; });
    updates_.insert(at, std::move(update));
    if (paused) pauseTarget(target);
}

void Scheduler::unscheduleUpdate(Object* target)
{
    for (auto& update : updates_)
        if (update->target == target) update->cancelled = true;
    if (!updating_) sweep();
}

void Scheduler::unscheduleAll(Object* target)
{
    for (auto& timer : timers_)
        if (timer->target == target) timer->cancelled = true;
    for (auto& update : updates_)
        if (update->target == target) update->cancelled = true;
    pausedTargets_.erase(std::remove(pausedTargets_.begin(), pausedTargets_.end(), target), pausedTargets_.end());
    if (!updating_) sweep();
}

void Scheduler::pauseTarget(Object* target)
{
    if (!isTargetPaused(target)) pausedTargets_.push_back(target);
}

void Scheduler::resumeTarget(Object* target)
{
    pausedTargets_.erase(std::remove(pausedTargets_.begin(), pausedTargets_.end(), target), pausedTargets_.end());
}

bool Scheduler::isTargetPaused(Object* target) const
{
    return std::find(pausedTargets_.begin(), pausedTargets_.end(), target) != pausedTargets_.end();
}

void Scheduler::unscheduleEverything()
{
    for (auto& timer : timers_) timer->cancelled = true;
    for (auto& update : updates_) update->cancelled = true;
    pausedTargets_.clear();
    if (!updating_) sweep();
}

void Scheduler::update(float dt)
{
    ++updating_;
    // Index loops: callbacks may schedule more (appended, first run next frame) or cancel.
    std::size_t updateCount = updates_.size();
    for (std::size_t i = 0; i < updateCount && i < updates_.size(); ++i) {
        Update* update = updates_[i].get();
        if (update->cancelled || isTargetPaused(update->target)) continue;
        update->callback(dt);
    }
    std::size_t timerCount = timers_.size();
    for (std::size_t i = 0; i < timerCount && i < timers_.size(); ++i) {
        Timer* timer = timers_[i].get();
        if (timer->cancelled || isTargetPaused(timer->target)) continue;
        timer->elapsed += dt;
        // A callback may cancel its own timer, replace it under the same key or pause its target.
        auto live = [&] { return !timer->cancelled && !isTargetPaused(timer->target); };
        auto fire = [&](float argument) {
            ++timer->fired;
            timer->callback(argument);
            if (timer->repeat != repeatForever && timer->fired > timer->repeat) timer->cancelled = true;
        };
        bool firedThisFrame = false;
        if (timer->waitingForDelay) {
            if (timer->elapsed + timeTolerance < timer->delay) continue;
            timer->elapsed -= timer->delay;
            timer->waitingForDelay = false;
            fire(static_cast<float>(timer->delay));
            firedThisFrame = true;
        }
        if (timer->interval <= timeTolerance) {
            if (!firedThisFrame && live()) fire(dt);
            continue;
        }
        // The remainder past each firing carries into the next interval (it may be slightly
        // negative within the tolerance), so the timer does not drift; an interval shorter than
        // the frame fires as often as it fell due.
        while (live() && timer->elapsed + timeTolerance >= timer->interval) {
            timer->elapsed -= timer->interval;
            fire(static_cast<float>(timer->interval));
        }
    }
    --updating_;
    if (!updating_) sweep();
}

void Scheduler::sweep()
{
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const auto& t) { return t->cancelled; }),
                  timers_.end());
    updates_.erase(std::remove_if(updates_.begin(), updates_.end(), [](const auto& u) { return u->cancelled; }),
                   updates_.end());
}

}  // namespace engine
