/*
 * Fades a node from full opacity to clear, whatever its opacity was before; reversing gives a
 * FadeIn of the same duration.
 */
#include "engine/FadeOut.h"

#include "engine/FadeIn.h"

namespace engine {

Ref<FadeOut> FadeOut::create(float duration) { return makeInitialised<FadeOut>(duration); }

bool FadeOut::init(float duration) { return FadeTo::init(duration, 0); }

Ref<Action> FadeOut::clone() const { return create(duration_); }

Ref<Action> FadeOut::reverse() const { return FadeIn::create(duration_); }

void FadeOut::startWithTarget(Node* target)
{
    // Must come first: it sets from_ to the node's current opacity, which the next line replaces.
    FadeTo::startWithTarget(target);
    from_ = 255;
}

}  // namespace engine
