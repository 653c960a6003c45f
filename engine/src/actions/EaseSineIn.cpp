/*
 * Eases an inner interval action along a quarter of a cosine wave, slow at first; reversing gives
 * an EaseSineOut.
 */
#include "engine/EaseSineIn.h"

#include <cmath>
#include <numbers>

#include "engine/EaseSineOut.h"

namespace engine {

Ref<EaseSineIn> EaseSineIn::create(const Ref<ActionInterval>& action) { return makeInitialised<EaseSineIn>(action); }

bool EaseSineIn::init(const Ref<ActionInterval>& action) { return initWithAction(action); }

Ref<Action> EaseSineIn::clone() const { return create(clonedInner()); }

Ref<Action> EaseSineIn::reverse() const
{
    Ref<ActionInterval> back = reversedInner();
    if (!back) return {};
    return EaseSineOut::create(back);
}

// Halfway through the time, 1 - cos(pi / 4) puts the action at about 0.29.
float EaseSineIn::curve(float t) const { return static_cast<float>(1 - std::cos(t * std::numbers::pi / 2)); }

}  // namespace engine
