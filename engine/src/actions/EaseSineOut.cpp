/*
 * Eases an inner interval action along a quarter of a sine wave, fast at first and slowing to its
 * end; reversing gives an EaseSineIn.
 */
#include "engine/EaseSineOut.h"

#include <cmath>
#include <numbers>

#include "engine/EaseSineIn.h"

namespace engine {

Ref<EaseSineOut> EaseSineOut::create(const Ref<ActionInterval>& action) { return makeInitialised<EaseSineOut>(action); }

bool EaseSineOut::init(const Ref<ActionInterval>& action) { return initWithAction(action); }

Ref<Action> EaseSineOut::clone() const { return create(clonedInner()); }

Ref<Action> EaseSineOut::reverse() const
{
    Ref<ActionInterval> back = reversedInner();
    if (!back) return {};
    return EaseSineIn::create(back);
}

// Halfway through the time, sin(pi / 4) puts the action at about 0.71.
float EaseSineOut::curve(float t) const { return static_cast<float>(std::sin(t * std::numbers::pi / 2)); }

}  // namespace engine
