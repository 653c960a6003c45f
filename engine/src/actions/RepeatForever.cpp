/*
 * Runs one inner action over and over, with no end of its own. step adds up the frame times and
 * keeps in runStart_ when the current run began, so surplus time carries over into the next run.
 * Starting and stopping change runId_, and step returns as soon as a call into the inner action
 * has changed it.
 */
#include "engine/RepeatForever.h"

#include <algorithm>
#include <cassert>

#include "engine/CompositeAction.h"

namespace engine {

Ref<RepeatForever> RepeatForever::create(const Ref<ActionInterval>& action)
{
    return makeInitialised<RepeatForever>(action);
}

bool RepeatForever::init(const Ref<ActionInterval>& action)
{
    assert(action && "RepeatForever::create with an empty action");
    if (!action) return false;
    inner_ = action;
    innerDuration_ = CompositeAction::exactDurationOf(*action);
    return true;
}

Ref<Action> RepeatForever::clone() const { return create(refCast<ActionInterval>(inner_->clone())); }

Ref<Action> RepeatForever::reverse() const
{
    Ref<ActionInterval> back = refCast<ActionInterval>(inner_->reverse());
    if (!back) return {};
    return create(back);
}

void RepeatForever::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    ++runId_;
    elapsed_ = 0;
    runStart_ = 0;
    innerRunning_ = true;
    inner_->startWithTarget(target);
}

void RepeatForever::stop()
{
    ++runId_;
    if (innerRunning_) {
        innerRunning_ = false;
        inner_->stop();
    }
    Action::stop();
}

void RepeatForever::step(float dt)
{
    if (!target_ || !innerRunning_) return;
    const unsigned run = runId_;
    elapsed_ += dt;
    auto finishAndRestart = [&] {
        CompositeAction::updateChild(*inner_, 1.0);
        if (runId_ != run) return false;
        innerRunning_ = false;
        inner_->stop();
        if (runId_ != run) return false;
        innerRunning_ = true;
        inner_->startWithTarget(target_);
        return runId_ == run;
    };
    // An action without length runs once per step; the loop below would not come to an end with
    // it.
    if (innerDuration_ <= 0) {
        finishAndRestart();
        return;
    }
    // One long frame can cover several runs: for an action of 1 s, a first step of 2.5 s finishes
    // two runs and gives the third a progress of 0.5.
    while (elapsed_ - runStart_ + ActionInterval::timeTolerance >= innerDuration_) {
        runStart_ += innerDuration_;
        if (!finishAndRestart()) return;
    }
    // The tolerance can end a run slightly early, which leaves elapsed_ just below runStart_;
    // hence the floor at 0.
    CompositeAction::updateChild(*inner_, std::max(0.0, (elapsed_ - runStart_) / innerDuration_));
}

}  // namespace engine
