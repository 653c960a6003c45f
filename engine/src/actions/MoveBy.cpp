#include "engine/MoveBy.h"

#include "engine/Node.h"

namespace engine {

Ref<MoveBy> MoveBy::create(float duration, Vec2 delta) { return makeInitialised<MoveBy>(duration, delta); }

bool MoveBy::init(float duration, Vec2 delta)
{
    delta_ = delta;
    return initWithDuration(duration);
}

Ref<Action> MoveBy::clone() const { return create(duration_, delta_); }

Ref<Action> MoveBy::reverse() const { return create(duration_, -delta_); }

void MoveBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->position();
}

void MoveBy::update(float t)
{
    if (!target_) return;
    // Whatever else moved the node since the last step moves this path along with it.
    start_ += target_->position() - previous_;
    previous_ = start_ + delta_ * t;
    target_->setPosition(previous_);
}

}  // namespace engine
