/*
 * Eases an inner interval action so that the remaining distance halves with each tenth of the
 * time; reversing gives an EaseExponentialIn.
 */
#include "engine/EaseExponentialOut.h"

#include <cmath>

#include "engine/EaseExponentialIn.h"

namespace engine {

Ref<EaseExponentialOut> EaseExponentialOut::create(const Ref<ActionInterval>& action)
{
    return makeInitialised<EaseExponentialOut>(action);
}

bool EaseExponentialOut::init(const Ref<ActionInterval>& action) { return initWithAction(action); }

Ref<Action> EaseExponentialOut::clone() const { return create(clonedInner()); }

Ref<Action> EaseExponentialOut::reverse() const
{
    Ref<ActionInterval> back = reversedInner();
    if (!back) return {};
    return EaseExponentialIn::create(back);
}

float EaseExponentialOut::curve(float t) const
{
    // At t = 1 the formula stops at about 0.999, so the end is given exactly; t = 0 yields 1 - 1 =
    // 0.
    return t == 1 ? 1.0f : static_cast<float>(1 - std::pow(2.0, -10.0 * t));
}

}  // namespace engine
