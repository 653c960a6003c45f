/*
 * Runs several actions on one node at the same time, as one action that lasts as long as its
 * longest child. The first updateToTime starts the children in list order, and each update drives
 * those still running. running_ marks the children that still need a stop, and durations_ has the
 * same order as actions_. A call into a child can end or restart the spawn, so the run id is
 * compared after it.
 */
#include "engine/Spawn.h"

#include <algorithm>
#include <cmath>

#include "engine/DelayTime.h"
#include "engine/Log.h"
#include "engine/Sequence.h"

namespace engine {

Ref<Spawn> Spawn::create(std::vector<Ref<FiniteTimeAction>> actions)
{
    return makeInitialised<Spawn>(std::move(actions));
}

bool Spawn::init(std::vector<Ref<FiniteTimeAction>> actions)
{
    std::size_t given = actions.size();
    // Empty entries go first, since the loops dereference every entry that is left.
    std::erase_if(actions, [](const Ref<FiniteTimeAction>& a) { return !a; });
    if (actions.size() != given) log("Spawn: %zu empty action(s) left out", given - actions.size());
    actions_ = std::move(actions);
    double longest = 0;
    for (const auto& action : actions_) {
        durations_.push_back(exactDurationOf(*action));
        longest = std::max(longest, durations_.back());
    }
    running_.assign(actions_.size(), 0);
    return initWithExactDuration(longest);
}

Ref<Action> Spawn::clone() const
{
    std::vector<Ref<FiniteTimeAction>> copies;
    for (const auto& action : actions_) copies.push_back(refCast<FiniteTimeAction>(action->clone()));
    return create(std::move(copies));
}

Ref<Action> Spawn::reverse() const
{
    std::vector<Ref<FiniteTimeAction>> reversed;
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        Ref<FiniteTimeAction> back = refCast<FiniteTimeAction>(actions_[i]->reverse());
        // One child without a reverse leaves the whole spawn without one.
        if (!back) return {};
        // Played backwards, a short child ran at the end of the spawn, not at its start.
        double wait = exactDuration_ - durations_[i];
        // In a spawn of 3 s, a child of 1 s gets a delay of 2 s in front and so fills the last
        // second.
        if (wait > timeTolerance) back = Sequence::create(DelayTime::create(static_cast<float>(wait)), back);
        reversed.push_back(back);
    }
    return create(std::move(reversed));
}

void Spawn::startWithTarget(Node* target)
{
    CompositeAction::startWithTarget(target);
    std::fill(running_.begin(), running_.end(), 0);
    started_ = false;
}

void Spawn::stop()
{
    for (std::size_t i = 0; i < actions_.size(); ++i)
        if (running_[i]) {
            // Cleared before the call, so a stop that comes back in through the child passes over
            // it.
            running_[i] = 0;
            actions_[i]->stop();
        }
    CompositeAction::stop();
}

void Spawn::updateToTime(double seconds)
{
    if (!target_) return;
    const unsigned run = runId();
    if (!started_) {
        started_ = true;
        // All children start before the first of them is updated, so the start values they read
        // are not yet changed by a sibling's update.
        for (std::size_t i = 0; i < actions_.size(); ++i) {
            running_[i] = 1;
            actions_[i]->startWithTarget(target_);
            if (runId() != run) return;
        }
    }
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (!running_[i]) continue;
        double duration = durations_[i];
        // With children of 1 s and 3 s only the second counts as longest; the first gets its final
        // 1.0 at 1 s and is skipped from then on.
        bool longest = duration + timeTolerance >= exactDuration_;
        // The longest children end with the spawn (an easing may swing the time past the end
        // and back); the shorter ones end as soon as their time is up.
        if (duration <= 0 || (!longest && seconds + timeTolerance >= duration)) {
            updateChild(*actions_[i], 1.0);
            if (runId() != run) return;
            running_[i] = 0;
            actions_[i]->stop();
            if (runId() != run) return;
            continue;
        }
        // Close to the end the progress snaps to 1.0, so rounding in the time cannot keep the
        // child short of its end value.
        double progress = std::abs(seconds - duration) <= timeTolerance ? 1.0 : seconds / duration;
        updateChild(*actions_[i], progress);
        if (runId() != run) return;
    }
}

}  // namespace engine
