/*
 * Eases an inner interval action by raising its progress to the power `rate`, so rates above 1
 * start slowly. Reversing gives an EaseOut with the same rate.
 */
#include "engine/EaseIn.h"

#include <cmath>

#include "engine/EaseOut.h"
#include "engine/Log.h"

namespace engine {

Ref<EaseIn> EaseIn::create(const Ref<ActionInterval>& action, float rate)
{
    return makeInitialised<EaseIn>(action, rate);
}

bool EaseIn::init(const Ref<ActionInterval>& action, float rate)
{
    // NaN fails this comparison too and becomes 1.
    if (!(rate > 0)) {
        log("EaseIn: rate %g is not positive; using 1 (no easing)", static_cast<double>(rate));
        rate = 1;
    }
    rate_ = rate;
    return initWithAction(action);
}

Ref<Action> EaseIn::clone() const { return create(clonedInner(), rate_); }

Ref<Action> EaseIn::reverse() const
{
    Ref<ActionInterval> back = reversedInner();
    if (!back) return {};
    return EaseOut::create(back, rate_);
}

float EaseIn::curve(float t) const
{
    // Rate 2 turns t = 0.5 into 0.25; rate 1 leaves t as it is.
    return static_cast<float>(std::pow(static_cast<double>(t), static_cast<double>(rate_)));
}

}  // namespace engine
