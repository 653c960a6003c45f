/*
 * Moves a node in a straight line from where it is at the start to a fixed position.
 */
#include "engine/MoveTo.h"

#include "actions/ActionMath.h"
#include "engine/Node.h"

namespace engine {

Ref<MoveTo> MoveTo::create(float duration, Vec2 position) { return makeInitialised<MoveTo>(duration, position); }

bool MoveTo::init(float duration, Vec2 position)
{
    end_ = position;
    return initWithDuration(duration);
}

Ref<Action> MoveTo::clone() const { return create(duration_, end_); }

void MoveTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->position();
}

void MoveTo::update(float t)
{
    // Computed from the stored start, so movement by others between updates is overwritten.
    if (target_) target_->setPosition(actionmath::lerp(start_, end_, t));
}

}  // namespace engine
