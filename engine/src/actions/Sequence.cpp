#include "engine/Sequence.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace engine {

Ref<Sequence> Sequence::create(std::vector<Ref<FiniteTimeAction>> actions)
{
    return makeInitialised<Sequence>(std::move(actions));
}

bool Sequence::init(std::vector<Ref<FiniteTimeAction>> actions)
{
    // An empty entry is most often a reverse() that has none; the rest of the chain still runs.
    std::size_t given = actions.size();
    std::erase_if(actions, [](const Ref<FiniteTimeAction>& a) { return !a; });
    if (actions.size() != given) log("Sequence: %zu empty action(s) left out", given - actions.size());
    actions_ = std::move(actions);
    double total = 0;
    for (const auto& action : actions_) {
        starts_.push_back(total);
        durations_.push_back(exactDurationOf(*action));
        total += durations_.back();
    }
    return initWithExactDuration(total);
}

Ref<Action> Sequence::clone() const
{
    std::vector<Ref<FiniteTimeAction>> copies;
    for (const auto& action : actions_) copies.push_back(refCast<FiniteTimeAction>(action->clone()));
    return create(std::move(copies));
}

Ref<Action> Sequence::reverse() const
{
    std::vector<Ref<FiniteTimeAction>> reversed;
    for (auto it = actions_.rbegin(); it != actions_.rend(); ++it) {
        Ref<FiniteTimeAction> back = refCast<FiniteTimeAction>((*it)->reverse());
        if (!back) return {};
        reversed.push_back(back);
    }
    return create(std::move(reversed));
}

void Sequence::startWithTarget(Node* target)
{
    CompositeAction::startWithTarget(target);
    current_ = 0;
    started_ = false;
    currentRunning_ = false;
}

void Sequence::stop()
{
    if (currentRunning_) {
        currentRunning_ = false;
        actions_[current_]->stop();
    }
    CompositeAction::stop();
}

void Sequence::updateToTime(double seconds)
{
    if (actions_.empty() || !target_) return;
    const unsigned run = runId();
    const std::size_t last = actions_.size() - 1;
    if (!started_) {
        started_ = true;
        currentRunning_ = true;
        actions_[0]->startWithTarget(target_);
        if (runId() != run) return;
    }
    // Finish every child whose end the time has passed, starting the next one each time. The
    // last child (unless instant) is left running: under an easing the time can swing past the
    // end and back, and only the sequence's own end or stop finishes it.
    while (currentRunning_) {
        double end = starts_[current_] + durations_[current_];
        bool instant = durations_[current_] <= 0;
        if (current_ == last && !instant) break;
        if (seconds + timeTolerance < end) break;
        FiniteTimeAction& child = *actions_[current_];
        updateChild(child, 1.0);
        if (runId() != run) return;
        currentRunning_ = false;
        child.stop();
        if (runId() != run || current_ == last) return;
        ++current_;
        currentRunning_ = true;
        actions_[current_]->startWithTarget(target_);
        if (runId() != run) return;
    }
    if (!currentRunning_ || durations_[current_] <= 0) return;

    double start = starts_[current_];
    double duration = durations_[current_];
    double progress = std::abs(seconds - (start + duration)) <= timeTolerance ? 1.0 : (seconds - start) / duration;
    // Only the ends of the whole sequence may run outside [0, 1] (easings that overshoot).
    if (current_ > 0) progress = std::max(progress, 0.0);
    if (current_ < last) progress = std::min(progress, 1.0);
    updateChild(*actions_[current_], progress);
}

}  // namespace engine
