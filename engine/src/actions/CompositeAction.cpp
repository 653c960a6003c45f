/*
 * Drives actions made of other actions by seconds held as double, so that nested lengths are not
 * rounded to float. Both step and update end in updateToTime, and updateChild hands seconds on to
 * children that are composites themselves.
 */
#include "engine/CompositeAction.h"

#include <cassert>

#include "engine/Log.h"

namespace engine {

bool CompositeAction::initWithExactDuration(double seconds)
{
    exactDuration_ = seconds > 0 ? seconds : 0;
    return initWithDuration(static_cast<float>(exactDuration_));
}

void CompositeAction::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Changes on start and on stop alike, so a value noted earlier no longer matches once the
    // action was stopped or started again.
    ++runId_;
}

void CompositeAction::stop()
{
    ++runId_;
    ActionInterval::stop();
}

bool CompositeAction::isDone() const { return elapsed_ + timeTolerance >= exactDuration_; }

void CompositeAction::step(float dt)
{
    elapsed_ += dt;
    // The same test as isDone, so the step that finishes the action lands on exactDuration_
    // itself.
    updateToTime(elapsed_ + timeTolerance >= exactDuration_ ? exactDuration_ : elapsed_);
}

void CompositeAction::update(float t) { updateToTime(t == 1.0f ? exactDuration_ : t * exactDuration_); }

void CompositeAction::updateChild(FiniteTimeAction& child, double progress)
{
    // Progress 0.5 of a 3 second composite becomes updateToTime(1.5), without passing through
    // float.
    if (auto* composite = dynamic_cast<CompositeAction*>(&child))
        composite->updateToTime(progress == 1.0 ? composite->exactDuration_ : progress * composite->exactDuration_);
    else
        child.update(static_cast<float>(progress));
}

double CompositeAction::exactDurationOf(const FiniteTimeAction& action)
{
    if (auto* composite = dynamic_cast<const CompositeAction*>(&action)) return composite->exactDuration_;
    return action.duration();
}

Ref<FiniteTimeAction> CompositeAction::finiteOrEmpty(Action* action)
{
    if (!action) return {};
    auto* finite = dynamic_cast<FiniteTimeAction*>(action);
    assert(finite && "only finite actions can be chained: RepeatForever never ends, use Repeat");
    // Reached only where assert is compiled out; the caller then gets an empty Ref, as for null.
    if (!finite) log("Actions: an endless action cannot be part of a sequence, spawn or repeat; left out");
    return Ref<FiniteTimeAction>(finite);
}

}  // namespace engine
