/*
 * Eases an inner interval action by raising its progress to the power 1 / rate, so rates above 1
 * start fast. Reversing gives an EaseIn with the same rate.
 */
#include "engine/EaseOut.h"

#include <cmath>

#include "engine/EaseIn.h"
#include "engine/Log.h"

namespace engine {

Ref<EaseOut> EaseOut::create(const Ref<ActionInterval>& action, float rate)
{
    return makeInitialised<EaseOut>(action, rate);
}

bool EaseOut::init(const Ref<ActionInterval>& action, float rate)
{
    // Keeps zero and NaN out of the division in curve().
    if (!(rate > 0)) {
        log("EaseOut: rate %g is not positive; using 1 (no easing)", static_cast<double>(rate));
        rate = 1;
    }
    rate_ = rate;
    return initWithAction(action);
}

Ref<Action> EaseOut::clone() const { return create(clonedInner(), rate_); }

Ref<Action> EaseOut::reverse() const
{
    Ref<ActionInterval> back = reversedInner();
    if (!back) return {};
    return EaseIn::create(back, rate_);
}

// Rate 2 is a square root: t = 0.25 becomes 0.5.
float EaseOut::curve(float t) const { return static_cast<float>(std::pow(static_cast<double>(t), 1.0 / rate_)); }

}  // namespace engine
