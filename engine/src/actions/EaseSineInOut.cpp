/*
 * Eases an inner interval action along half a cosine wave, slow at both ends.
 */
#include "engine/EaseSineInOut.h"

#include <cmath>
#include <numbers>

namespace engine {

Ref<EaseSineInOut> EaseSineInOut::create(const Ref<ActionInterval>& action)
{
    return makeInitialised<EaseSineInOut>(action);
}

bool EaseSineInOut::init(const Ref<ActionInterval>& action) { return initWithAction(action); }

Ref<Action> EaseSineInOut::clone() const { return create(clonedInner()); }

Ref<Action> EaseSineInOut::reverse() const
{
    Ref<ActionInterval> back = reversedInner();
    if (!back) return {};
    // The curve is symmetric about its midpoint (0.25 gives about 0.146, 0.75 about 0.854), so it
    // serves as its own mirror.
    return EaseSineInOut::create(back);
}

float EaseSineInOut::curve(float t) const { return static_cast<float>(-0.5 * (std::cos(std::numbers::pi * t) - 1)); }

}  // namespace engine
