/*
 * Eases an inner interval action along a sine wave whose swing grows exponentially towards the
 * end. Reversing gives an EaseElasticOut of the same period around the reversed inner action.
 */
#include "engine/EaseElasticIn.h"

#include <cmath>
#include <numbers>

#include "engine/EaseElasticOut.h"
#include "engine/Log.h"

namespace engine {

Ref<EaseElasticIn> EaseElasticIn::create(const Ref<ActionInterval>& action, float period)
{
    return makeInitialised<EaseElasticIn>(action, period);
}

bool EaseElasticIn::init(const Ref<ActionInterval>& action, float period)
{
    // The negated test also catches NaN, which `period <= 0` would let through.
    if (!(period > 0)) {
        log("EaseElasticIn: period %g is not positive; using 0.3", static_cast<double>(period));
        period = 0.3f;
    }
    period_ = period;
    return initWithAction(action);
}

Ref<Action> EaseElasticIn::clone() const { return create(clonedInner(), period_); }

Ref<Action> EaseElasticIn::reverse() const
{
    Ref<ActionInterval> back = reversedInner();
    if (!back) return {};
    return EaseElasticOut::create(back, period_);
}

float EaseElasticIn::curve(float t) const
{
    // At t = 0 and period 0.3 the formula gives about -0.0005, so the ends bypass it.
    if (t == 0 || t == 1) return t;
    double s = t - 1.0;
    return static_cast<float>(-std::pow(2.0, 10 * s) * std::sin((s - period_ / 4) * 2 * std::numbers::pi / period_));
}

}  // namespace engine
