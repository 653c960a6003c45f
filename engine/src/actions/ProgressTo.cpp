/*
 * Moves a ProgressTimer's percentage from whatever it shows at the start to a fixed end value. The
 * start is read anew in startWithTarget, so a second run can begin from a different place.
 */
#include "engine/ProgressTo.h"

#include <cassert>

#include "engine/ProgressTimer.h"

namespace engine {

Ref<ProgressTo> ProgressTo::create(float durationSeconds, float percent)
{
    Ref<ProgressTo> action(new ProgressTo());
    if (!action->initWithDuration(durationSeconds, percent)) return {};
    return action;
}

bool ProgressTo::initWithDuration(float durationSeconds, float percent)
{
    if (!ActionInterval::initWithDuration(durationSeconds)) return false;
    to_ = percent;
    return true;
}

Ref<Action> ProgressTo::clone() const { return create(duration_, to_); }

void ProgressTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    auto* timer = dynamic_cast<ProgressTimer*>(target);
    assert(timer && "ProgressTo runs only on a ProgressTimer");
    // The 0 is never shown: update skips a target that is no ProgressTimer.
    from_ = timer ? timer->percentage() : 0;
}

void ProgressTo::update(float t)
{
    if (auto* timer = dynamic_cast<ProgressTimer*>(target_)) timer->setPercentage(from_ + (to_ - from_) * t);
}

}  // namespace engine
