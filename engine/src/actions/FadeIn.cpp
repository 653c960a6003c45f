#include "engine/FadeIn.h"

#include "engine/FadeOut.h"

namespace engine {

Ref<FadeIn> FadeIn::create(float duration) { return makeInitialised<FadeIn>(duration); }

bool FadeIn::init(float duration) { return FadeTo::init(duration, 255); }

Ref<Action> FadeIn::clone() const { return create(duration_); }

Ref<Action> FadeIn::reverse() const { return FadeOut::create(duration_); }

void FadeIn::startWithTarget(Node* target)
{
    // A fade in always starts from clear, so a node shown at full opacity still visibly fades in.
    FadeTo::startWithTarget(target);
    from_ = 0;
}

}  // namespace engine
