/*
 * Hops a node to a fixed position by working out JumpBy's offset at the start.
 */
#include "engine/JumpTo.h"

#include "engine/Node.h"

namespace engine {

Ref<JumpTo> JumpTo::create(float duration, Vec2 position, float height, int jumps)
{
    return makeInitialised<JumpTo>(duration, position, height, jumps);
}

bool JumpTo::init(float duration, Vec2 position, float height, int jumps)
{
    end_ = position;
    return JumpBy::init(duration, Vec2(), height, jumps);
}

Ref<Action> JumpTo::clone() const { return create(duration_, end_, height_, jumps_); }

void JumpTo::startWithTarget(Node* target)
{
    // Sets start_, which the offset below needs.
    JumpBy::startWithTarget(target);
    delta_ = end_ - start_;
}

void JumpTo::update(float t)
{
    JumpBy::update(t);
    // Lands exactly on end_, overriding rounding and any outside movement that JumpBy carried
    // along.
    if (target_ && t == 1.0f) target_->setPosition(end_);
}

}  // namespace engine
