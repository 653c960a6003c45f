/*
 * Eases an inner action with growing bounces before it takes off, by running EaseBounceOut's curve
 * backwards and upside down: t = 0 gives 1 - bounceOut(1) = 0. Reversing needs a reversible inner
 * action, else the result is empty.
 */
#include "engine/EaseBounceIn.h"

#include "engine/EaseBounceOut.h"

namespace engine {

Ref<EaseBounceIn> EaseBounceIn::create(const Ref<ActionInterval>& action)
{
    return makeInitialised<EaseBounceIn>(action);
}

bool EaseBounceIn::init(const Ref<ActionInterval>& action) { return initWithAction(action); }

Ref<Action> EaseBounceIn::clone() const { return create(clonedInner()); }

Ref<Action> EaseBounceIn::reverse() const
{
    Ref<ActionInterval> back = reversedInner();
    if (!back) return {};
    return EaseBounceOut::create(back);
}

float EaseBounceIn::curve(float t) const { return 1.0f - EaseBounceOut::bounceOut(1.0f - t); }

}  // namespace engine
