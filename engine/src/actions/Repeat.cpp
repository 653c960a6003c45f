/*
 * Runs one inner action a given number of times in a row, as a single action as long as all the
 * runs together. updateToTime turns the elapsed seconds into a count of finished runs and a
 * progress within the current one, while startRun and finishRun lead from one run to the next. A
 * call into the inner action can end or restart this repeat, so the run id is compared after such
 * calls.
 */
#include "engine/Repeat.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

Ref<Repeat> Repeat::create(const Ref<FiniteTimeAction>& action, unsigned times)
{
    return makeInitialised<Repeat>(action, times);
}

bool Repeat::init(const Ref<FiniteTimeAction>& action, unsigned times)
{
    assert(action && "Repeat::create with an empty action");
    if (!action) return false;
    inner_ = action;
    times_ = times;
    innerDuration_ = exactDurationOf(*action);
    return initWithExactDuration(innerDuration_ * times);
}

Ref<Action> Repeat::clone() const { return create(refCast<FiniteTimeAction>(inner_->clone()), times_); }

Ref<Action> Repeat::reverse() const
{
    Ref<FiniteTimeAction> back = refCast<FiniteTimeAction>(inner_->reverse());
    if (!back) return {};
    return create(back, times_);
}

void Repeat::startWithTarget(Node* target)
{
    CompositeAction::startWithTarget(target);
    completed_ = 0;
    innerRunning_ = false;
}

void Repeat::stop()
{
    if (innerRunning_) {
        // Cleared before the call, so a stop that comes back in through the inner action does not
        // stop it twice.
        innerRunning_ = false;
        inner_->stop();
    }
    CompositeAction::stop();
}

bool Repeat::startRun(unsigned run)
{
    innerRunning_ = true;
    inner_->startWithTarget(target_);
    return runId() == run;
}

// Drives the inner action to its exact end before stopping it. False means this run is no longer
// the current one, and the caller must return without touching the state.
bool Repeat::finishRun(unsigned run)
{
    updateChild(*inner_, 1.0);
    if (runId() != run) return false;
    innerRunning_ = false;
    inner_->stop();
    if (runId() != run) return false;
    ++completed_;
    return true;
}

void Repeat::updateToTime(double seconds)
{
    if (!target_ || completed_ >= times_) return;
    const unsigned run = runId();
    if (innerDuration_ <= 0) {
        // An instant (or zero-length) action: every run happens now.
        while (completed_ < times_)
            if (!startRun(run) || !finishRun(run)) return;
        return;
    }
    if (!innerRunning_ && !startRun(run)) return;
    // Runs end at exact multiples of the inner duration, so nothing drifts however many there
    // are. The last run ends only with the repeat itself (see Sequence).
    while (completed_ + 1 < times_ && seconds + timeTolerance >= (completed_ + 1) * innerDuration_)
        if (!finishRun(run) || !startRun(run)) return;
    // With an inner action of 2 s run 3 times, 5 s leaves completed_ at 2, so start is 4, end is 6
    // and progress is 0.5.
    double start = completed_ * innerDuration_;
    double end = start + innerDuration_;
    double progress = std::abs(seconds - end) <= timeTolerance ? 1.0 : (seconds - start) / innerDuration_;
    // Only the first run may go below 0 and only the last above 1, so an easing that overshoots
    // does not show at the seams between runs.
    if (completed_ > 0) progress = std::max(progress, 0.0);
    if (completed_ + 1 < times_) progress = std::min(progress, 1.0);
    updateChild(*inner_, progress);
}

}  // namespace engine
