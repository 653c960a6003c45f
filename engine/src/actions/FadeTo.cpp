/*
 * Fades a node from the opacity it has when the action starts to a given one.
 */
#include "engine/FadeTo.h"

#include "actions/ActionMath.h"
#include "engine/Node.h"

namespace engine {

Ref<FadeTo> FadeTo::create(float duration, uint8_t opacity) { return makeInitialised<FadeTo>(duration, opacity); }

bool FadeTo::init(float duration, uint8_t opacity)
{
    to_ = opacity;
    return initWithDuration(duration);
}

Ref<Action> FadeTo::clone() const { return create(duration_, to_); }

void FadeTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    from_ = target->opacity();
}

void FadeTo::update(float t)
{
    // The difference may be negative: from 200 to 100 at t = 0.25 gives 175 before toChannel.
    if (target_) target_->setOpacity(actionmath::toChannel(from_ + (to_ - from_) * static_cast<double>(t)));
}

}  // namespace engine
