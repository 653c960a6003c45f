/*
 * Adds a fixed angle to the rotation the node has at the start, spread evenly over the duration.
 * The angle is used as given, so 720 makes two full turns.
 */
#include "engine/RotateBy.h"

#include "engine/Node.h"

namespace engine {

Ref<RotateBy> RotateBy::create(float duration, float degrees) { return makeInitialised<RotateBy>(duration, degrees); }

bool RotateBy::init(float duration, float degrees)
{
    angle_ = degrees;
    return initWithDuration(duration);
}

Ref<Action> RotateBy::clone() const { return create(duration_, angle_); }

Ref<Action> RotateBy::reverse() const { return create(duration_, -angle_); }

void RotateBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->rotation();
}

void RotateBy::update(float t)
{
    if (target_) target_->setRotation(start_ + angle_ * t);
}

}  // namespace engine
