/*
 * Eases an inner action so that it runs past its goal and settles back. Reversing swaps in the
 * mirrored curve around the reversed inner action, or gives an empty Ref without one.
 */
#include "engine/EaseBackOut.h"

#include <cmath>

#include "engine/EaseBackIn.h"

namespace engine {

Ref<EaseBackOut> EaseBackOut::create(const Ref<ActionInterval>& action) { return makeInitialised<EaseBackOut>(action); }

bool EaseBackOut::init(const Ref<ActionInterval>& action) { return initWithAction(action); }

Ref<Action> EaseBackOut::clone() const { return create(clonedInner()); }

Ref<Action> EaseBackOut::reverse() const
{
    Ref<ActionInterval> back = reversedInner();
    if (!back) return {};
    return EaseBackIn::create(back);
}

float EaseBackOut::curve(float t) const
{
    // Counted from the end, which makes the result 1 minus EaseBackIn's curve at 1 - t.
    double s = t - 1.0;
    return static_cast<float>(s * s * ((overshoot + 1) * s + overshoot) + 1);
}

}  // namespace engine
