#include "engine/RotateTo.h"

#include <cmath>

#include "engine/Node.h"

namespace engine {

Ref<RotateTo> RotateTo::create(float duration, float degrees) { return makeInitialised<RotateTo>(duration, degrees); }

bool RotateTo::init(float duration, float degrees)
{
    end_ = degrees;
    return initWithDuration(duration);
}

Ref<Action> RotateTo::clone() const { return create(duration_, end_); }

void RotateTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->rotation();
    turn_ = std::fmod(end_ - start_, 360.0f);
    if (turn_ > 180)
        turn_ -= 360;
    else if (turn_ <= -180)
        turn_ += 360;
}

void RotateTo::update(float t)
{
    if (!target_) return;
    // start_ + turn_ points the same way as end_; at the end give the value that was asked for.
    target_->setRotation(t == 1.0f ? end_ : start_ + turn_ * t);
}

}  // namespace engine
