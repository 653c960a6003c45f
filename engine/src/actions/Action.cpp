/*
 * Gives actions their timing: intervals turn elapsed seconds into a progress up to 1 for update(),
 * while instants run update(1) in a single step and are then done.
 */
#include "engine/Action.h"

#include <algorithm>

namespace engine {

void Action::startWithTarget(Node* target)
{
    originalTarget_ = target;
    target_ = target;
}

void Action::stop() { target_ = nullptr; }

bool ActionInterval::initWithDuration(float seconds)
{
    duration_ = std::max(0.0f, seconds);
    elapsed_ = 0;
    return true;
}

void ActionInterval::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    elapsed_ = 0;
}

bool ActionInterval::isDone() const { return elapsed_ + timeTolerance >= duration_; }

void ActionInterval::step(float dt)
{
    elapsed_ += dt;
    float t = duration_ > 0 ? static_cast<float>(std::min(1.0, elapsed_ / duration_)) : 1.0f;
    // The same test as isDone(), so the step that finishes the action always passes exactly 1,
    // even when rounding leaves the sum slightly short.
    if (elapsed_ + timeTolerance >= duration_) t = 1.0f;
    update(t);
}

void ActionInstant::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float dt)
{
    update(1);
    done_ = true;
}

}  // namespace engine
