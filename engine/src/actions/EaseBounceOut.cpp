/*
 * Eases an inner action so that it lands and bounces to rest. The curve is the static bounceOut,
 * which EaseBounceIn mirrors for its own, so a change to it alters both.
 */
#include "engine/EaseBounceOut.h"

#include <cmath>

#include "engine/EaseBounceIn.h"

namespace engine {

Ref<EaseBounceOut> EaseBounceOut::create(const Ref<ActionInterval>& action)
{
    return makeInitialised<EaseBounceOut>(action);
}

bool EaseBounceOut::init(const Ref<ActionInterval>& action) { return initWithAction(action); }

Ref<Action> EaseBounceOut::clone() const { return create(clonedInner()); }

Ref<Action> EaseBounceOut::reverse() const
{
    Ref<ActionInterval> back = reversedInner();
    if (!back) return {};
    return EaseBounceIn::create(back);
}

float EaseBounceOut::curve(float t) const { return bounceOut(t); }

float EaseBounceOut::bounceOut(float t)
{
    // Four parabolas of equal curvature: the fall, then three ever smaller bounces.
    constexpr double k = 7.5625;
    // k is 2.75 squared, so the pieces meet at 1 on every boundary; between them the curve dips to
    // 0.75, 0.9375 and 0.984375. For t = 0.5 the second piece gives 0.015625 + 0.75 = 0.765625.
    double s = t;
    if (s < 1 / 2.75) return static_cast<float>(k * s * s);
    if (s < 2 / 2.75) {
        s -= 1.5 / 2.75;
        return static_cast<float>(k * s * s + 0.75);
    }
    if (s < 2.5 / 2.75) {
        s -= 2.25 / 2.75;
        return static_cast<float>(k * s * s + 0.9375);
    }
    s -= 2.625 / 2.75;
    return static_cast<float>(k * s * s + 0.984375);
}

}  // namespace engine
