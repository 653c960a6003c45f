/*
 * Moves a ProgressTimer's percentage evenly between two values fixed at creation, whatever the
 * timer showed before. The target is held as a plain Node and cast at each update, so with asserts
 * compiled out another kind of node is left alone.
 */
#include "engine/ProgressFromTo.h"

#include <cassert>

#include "engine/ProgressTimer.h"

namespace engine {

Ref<ProgressFromTo> ProgressFromTo::create(float durationSeconds, float fromPercent, float toPercent)
{
    Ref<ProgressFromTo> action(new ProgressFromTo());
    if (!action->initWithDuration(durationSeconds, fromPercent, toPercent)) return {};
    return action;
}

bool ProgressFromTo::initWithDuration(float durationSeconds, float fromPercent, float toPercent)
{
    if (!ActionInterval::initWithDuration(durationSeconds)) return false;
    from_ = fromPercent;
    to_ = toPercent;
    return true;
}

Ref<Action> ProgressFromTo::clone() const { return create(duration_, from_, to_); }

Ref<Action> ProgressFromTo::reverse() const { return create(duration_, to_, from_); }

void ProgressFromTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    assert(dynamic_cast<ProgressTimer*>(target) && "ProgressFromTo runs only on a ProgressTimer");
}

void ProgressFromTo::update(float t)
{
    // From 20 to 80, t = 0.5 gives 20 + 60 * 0.5 = 50.
    if (auto* timer = dynamic_cast<ProgressTimer*>(target_)) timer->setPercentage(from_ + (to_ - from_) * t);
}

}  // namespace engine
