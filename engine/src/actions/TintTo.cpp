/*
 * Fades a node's colour from the one it has at the start to a fixed one, each channel on its own.
 */
#include "engine/TintTo.h"

#include "actions/ActionMath.h"
#include "engine/Node.h"

namespace engine {

Ref<TintTo> TintTo::create(float duration, uint8_t r, uint8_t g, uint8_t b)
{
    return makeInitialised<TintTo>(duration, r, g, b);
}

bool TintTo::init(float duration, uint8_t r, uint8_t g, uint8_t b)
{
    to_ = {r, g, b};
    return initWithDuration(duration);
}

Ref<Action> TintTo::clone() const { return create(duration_, to_.r, to_.g, to_.b); }

void TintTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    from_ = target->color();
}

void TintTo::update(float t)
{
    if (!target_) return;
    auto channel = [t](uint8_t from, uint8_t to) {
        // The difference is taken as int, so a channel can fall: from 200 to 50, t = 0.5 gives 200
        // - 75 = 125.
        return actionmath::toChannel(from + (to - from) * static_cast<double>(t));
    };
    target_->setColor({channel(from_.r, to_.r), channel(from_.g, to_.g), channel(from_.b, to_.b)});
}

}  // namespace engine
