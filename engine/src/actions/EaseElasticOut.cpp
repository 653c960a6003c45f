/*
 * Eases an inner interval action so that it shoots to its end and then swings around it in an
 * exponentially dying sine wave. Reversing gives an EaseElasticIn with the same period.
 */
#include "engine/EaseElasticOut.h"

#include <cmath>
#include <numbers>

#include "engine/EaseElasticIn.h"
#include "engine/Log.h"

namespace engine {

Ref<EaseElasticOut> EaseElasticOut::create(const Ref<ActionInterval>& action, float period)
{
    return makeInitialised<EaseElasticOut>(action, period);
}

bool EaseElasticOut::init(const Ref<ActionInterval>& action, float period)
{
    // Negated so that NaN falls back to 0.3 as well.
    if (!(period > 0)) {
        log("EaseElasticOut: period %g is not positive; using 0.3", static_cast<double>(period));
        period = 0.3f;
    }
    period_ = period;
    return initWithAction(action);
}

Ref<Action> EaseElasticOut::clone() const { return create(clonedInner(), period_); }

Ref<Action> EaseElasticOut::reverse() const
{
    Ref<ActionInterval> back = reversedInner();
    if (!back) return {};
    return EaseElasticIn::create(back, period_);
}

float EaseElasticOut::curve(float t) const
{
    // At t = 1 and period 0.3 the formula gives about 1.0005, so the ends bypass it.
    if (t == 0 || t == 1) return t;
    double s = t;
    return static_cast<float>(std::pow(2.0, -10 * s) * std::sin((s - period_ / 4) * 2 * std::numbers::pi / period_) +
                              1);
}

}  // namespace engine
