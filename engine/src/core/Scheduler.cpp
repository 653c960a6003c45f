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
    timersByTarget_[target].push_back(timer.get());
    timers_.push_back(std::move(timer));
    if (paused) pauseTarget(target);
}

Scheduler::Timer* Scheduler::findTimer(Object* target, const std::string& key) const
{
    auto found = timersByTarget_.find(target);
    if (found == timersByTarget_.end()) return nullptr;
    for (Timer* timer : found->second)
        if (timer->key == key) return timer;
    return nullptr;
}

void Scheduler::cancel(Timer* timer)
{
    timer->cancelled = true;
    ++cancelledTimers_;
    auto found = timersByTarget_.find(timer->target);
    if (found != timersByTarget_.end()) {
        auto& list = found->second;
        list.erase(std::remove(list.begin(), list.end(), timer), list.end());
        if (list.empty()) timersByTarget_.erase(found);
    }
    // Outside a frame no callback is running: release what it holds now rather than at the sweep.
    // The timer is not touched once the callback goes, as its captures may unschedule more.
    if (!updating_) Callback().swap(timer->callback);
}

void Scheduler::cancel(Update* update)
{
    update->cancelled = true;
    ++cancelledUpdates_;
    updateByTarget_.erase(update->target);
    if (!updating_) Callback().swap(update->callback);
}

void Scheduler::unschedule(Object* target, const std::string& key)
{
    if (Timer* timer = findTimer(target, key)) cancel(timer);
    sweep();
}

bool Scheduler::isScheduled(Object* target, const std::string& key) const { return findTimer(target, key) != nullptr; }

void Scheduler::scheduleUpdate(Object* target, Callback callback, int priority, bool paused)
{
    unscheduleUpdate(target);
    auto update = std::make_unique<Update>();
    update->target = target;
    update->callback = std::move(callback);
    update->priority = priority;
    updateByTarget_[target] = update.get();
    // Keep the list ordered by priority; equal priorities in the order they came.
    auto at = std::upper_bound(updates_.begin(), updates_.end(), priority,
                               [](int p, const std::unique_ptr<Update>& u) { return p < u->priority; });
    updates_.insert(at, std::move(update));
    if (paused) pauseTarget(target);
}

void Scheduler::unscheduleUpdate(Object* target)
{
    auto found = updateByTarget_.find(target);
    if (found != updateByTarget_.end()) cancel(found->second);
    sweep();
}

void Scheduler::unscheduleAll(Object* target)
{
    if (!pausedTargets_.empty()) pausedTargets_.erase(target);
    auto found = timersByTarget_.find(target);
    if (found != timersByTarget_.end()) {
        // Taken out first: a released callback may unschedule other targets meanwhile.
        std::vector<Timer*> list = std::move(found->second);
        timersByTarget_.erase(found);
        for (Timer* timer : list) cancel(timer);
    }
    auto update = updateByTarget_.find(target);
    if (update != updateByTarget_.end()) cancel(update->second);
    sweep();
}

void Scheduler::pauseTarget(Object* target)
{
    // Only a target with something scheduled is listed: a scene that leaves the screen pauses
    // every node in it, most of which schedule nothing, and a listing each would cost them all
    // an allocation.
    if (timersByTarget_.count(target) || updateByTarget_.count(target)) pausedTargets_.insert(target);
}

void Scheduler::resumeTarget(Object* target)
{
    if (!pausedTargets_.empty()) pausedTargets_.erase(target);
}

bool Scheduler::isTargetPaused(Object* target) const { return pausedTargets_.count(target) != 0; }

void Scheduler::unscheduleEverything()
{
    for (auto& timer : timers_)
        if (!timer->cancelled) {
            timer->cancelled = true;
            ++cancelledTimers_;
        }
    for (auto& update : updates_)
        if (!update->cancelled) {
            update->cancelled = true;
            ++cancelledUpdates_;
        }
    timersByTarget_.clear();
    updateByTarget_.clear();
    pausedTargets_.clear();
    sweep(true);
}

void Scheduler::update(float dt)
{
    ++updating_;
    // Index loops: callbacks may schedule more (appended, first run next frame) or cancel. The
    // timers are counted before the updates run too: a timer that an update (an action's
    // call-back among them) schedules starts counting time next frame, as any other would.
    std::size_t updateCount = updates_.size();
    std::size_t timerCount = timers_.size();
    for (std::size_t i = 0; i < updateCount && i < updates_.size(); ++i) {
        Update* update = updates_[i].get();
        if (update->cancelled || isTargetPaused(update->target)) continue;
        update->callback(dt);
    }
    for (std::size_t i = 0; i < timerCount && i < timers_.size(); ++i) {
        Timer* timer = timers_[i].get();
        if (timer->cancelled || isTargetPaused(timer->target)) continue;
        timer->elapsed += dt;
        // A callback may cancel its own timer, replace it under the same key or pause its target.
        auto live = [&] { return !timer->cancelled && !isTargetPaused(timer->target); };
        auto fire = [&](float argument) {
            ++timer->fired;
            timer->callback(argument);
            if (!timer->cancelled && timer->repeat != repeatForever && timer->fired > timer->repeat) cancel(timer);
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
    sweep(true);
}

void Scheduler::sweep(bool force)
{
    if (updating_) return;
    // The callbacks of the dropped entries go last, once the lists are whole again: what they
    // hold may unschedule more on its way out.
    std::vector<Callback> dropped;
    if (cancelledTimers_ && (force || 2 * cancelledTimers_ >= timers_.size())) {
        for (auto& timer : timers_)
            if (timer->cancelled && timer->callback) dropped.push_back(std::move(timer->callback));
        std::erase_if(timers_, [](const auto& t) { return t->cancelled; });
        cancelledTimers_ = 0;
    }
    if (cancelledUpdates_ && (force || 2 * cancelledUpdates_ >= updates_.size())) {
        for (auto& update : updates_)
            if (update->cancelled && update->callback) dropped.push_back(std::move(update->callback));
        std::erase_if(updates_, [](const auto& u) { return u->cancelled; });
        cancelledUpdates_ = 0;
    }
}

}  // namespace engine
