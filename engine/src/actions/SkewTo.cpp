/*
 * Moves a node's skew on both axes from the values it has at the start to fixed ends. Both axes
 * share one duration and arrive together, and an axis that starts at its end value stays put.
 */
#include "engine/SkewTo.h"

#include "actions/ActionMath.h"
#include "engine/Node.h"

namespace engine {

Ref<SkewTo> SkewTo::create(float duration, float skewX, float skewY)
{
    return makeInitialised<SkewTo>(duration, skewX, skewY);
}

bool SkewTo::init(float duration, float skewX, float skewY)
{
    endX_ = skewX;
    endY_ = skewY;
    return initWithDuration(duration);
}

Ref<Action> SkewTo::clone() const { return create(duration_, endX_, endY_); }

void SkewTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    startX_ = target->skewX();
    startY_ = target->skewY();
}

void SkewTo::update(float t)
{
    if (!target_) return;
    target_->setSkewX(actionmath::lerp(startX_, endX_, t));
    target_->setSkewY(actionmath::lerp(startY_, endY_, t));
}

}  // namespace engine
