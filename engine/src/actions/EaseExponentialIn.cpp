/*
 * Eases an inner interval action with a power of two that doubles for each tenth of the time;
 * reversing gives an EaseExponentialOut.
 */
#include "engine/EaseExponentialIn.h"

#include <cmath>

#include "engine/EaseExponentialOut.h"

namespace engine {

Ref<EaseExponentialIn> EaseExponentialIn::create(const Ref<ActionInterval>& action)
{
    return makeInitialised<EaseExponentialIn>(action);
}

bool EaseExponentialIn::init(const Ref<ActionInterval>& action) { return initWithAction(action); }

Ref<Action> EaseExponentialIn::clone() const { return create(clonedInner()); }

Ref<Action> EaseExponentialIn::reverse() const
{
    Ref<ActionInterval> back = reversedInner();
    if (!back) return {};
    return EaseExponentialOut::create(back);
}

float EaseExponentialIn::curve(float t) const
{
    // 2^-10 is about 0.001, not 0, so the start is given exactly; t = 1 yields 2^0 = 1 by itself.
    return t == 0 ? 0.0f : static_cast<float>(std::pow(2.0, 10 * (t - 1.0)));
}

}  // namespace engine
