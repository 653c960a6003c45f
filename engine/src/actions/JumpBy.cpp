/*
 * Moves a node by an offset while it hops, and carries along any movement made by others in
 * between.
 */
#include "engine/JumpBy.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/Node.h"

namespace engine {

Ref<JumpBy> JumpBy::create(float duration, Vec2 delta, float height, int jumps)
{
    return makeInitialised<JumpBy>(duration, delta, height, jumps);
}

bool JumpBy::init(float duration, Vec2 delta, float height, int jumps)
{
    if (jumps < 0) log("JumpBy: %d jumps asked for; moving without hops", jumps);
    delta_ = delta;
    height_ = height;
    // With 0 jumps the hop phase stays 0, which leaves a straight move.
    jumps_ = jumps < 0 ? 0 : jumps;
    return initWithDuration(duration);
}

Ref<Action> JumpBy::clone() const { return create(duration_, delta_, height_, jumps_); }

Ref<Action> JumpBy::reverse() const { return create(duration_, -delta_, height_, jumps_); }

void JumpBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->position();
}

void JumpBy::update(float t)
{
    if (!target_) return;
    // Each hop is a parabola over its share of the time: 0 at both ends, `height` midway.
    double hop = std::fmod(static_cast<double>(t) * jumps_, 1.0);
    // With 2 jumps, t = 0.25 gives hop 0.5 and the full height; t = 1 wraps to hop 0, so the node
    // lands.
    float lift = static_cast<float>(height_ * 4 * hop * (1 - hop));
    // previous_ includes the lift, so the difference is just what something else moved the node
    // by.
    start_ += target_->position() - previous_;
    previous_ = start_ + delta_ * t + Vec2(0, lift);
    target_->setPosition(previous_);
}

}  // namespace engine
