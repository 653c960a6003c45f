/*
 * Wraps an interval action of equal duration and drives it with ease(t) in place of linear
 * progress, forwarding start and stop to it.
 */
#include "engine/ActionEase.h"

#include <cassert>

#include "engine/CompositeAction.h"

namespace engine {

bool ActionEase::initWithAction(const Ref<ActionInterval>& action)
{
    assert(action && "an easing needs an action to ease");
    if (!action) return false;
    inner_ = action;
    return initWithDuration(action->duration());
}

void ActionEase::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    innerRunning_ = true;
    inner_->startWithTarget(target);
}

void ActionEase::stop()
{
    if (innerRunning_) {
        // Cleared before the inner stop, so a nested or repeated stop() reaches the inner action
        // once, and later updates leave it alone.
        innerRunning_ = false;
        inner_->stop();
    }
    ActionInterval::stop();
}

void ActionEase::update(float t)
{
    if (innerRunning_) CompositeAction::updateChild(*inner_, ease(t));
}

Ref<ActionInterval> ActionEase::reversedInner() const { return refCast<ActionInterval>(inner_->reverse()); }

Ref<ActionInterval> ActionEase::clonedInner() const { return refCast<ActionInterval>(inner_->clone()); }

}  // namespace engine
