/*
 * Eases an inner action so that it first backs away from its goal. The reverse pairs the reversed
 * inner action with the mirrored curve, and is empty when the inner action has none.
 */
#include "engine/EaseBackIn.h"

#include <cmath>

#include "engine/EaseBackOut.h"

namespace engine {

Ref<EaseBackIn> EaseBackIn::create(const Ref<ActionInterval>& action) { return makeInitialised<EaseBackIn>(action); }

bool EaseBackIn::init(const Ref<ActionInterval>& action) { return initWithAction(action); }

Ref<Action> EaseBackIn::clone() const { return create(clonedInner()); }

Ref<Action> EaseBackIn::reverse() const
{
    Ref<ActionInterval> back = reversedInner();
    if (!back) return {};
    return EaseBackOut::create(back);
}

float EaseBackIn::curve(float t) const
{
    double s = t;
    // Runs from 0 to 1, but stays below 0 until s passes overshoot / (overshoot + 1).
    return static_cast<float>(s * s * ((overshoot + 1) * s - overshoot));
}

}  // namespace engine
