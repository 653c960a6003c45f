/*
 * Makes its node visible when it is updated; the time is ignored, and Hide is its reverse.
 */
#include "engine/Show.h"

#include "engine/Hide.h"
#include "engine/Node.h"

namespace engine {

Ref<Show> Show::create() { return makeInitialised<Show>(); }

Ref<Action> Show::clone() const { return create(); }

Ref<Action> Show::reverse() const { return Hide::create(); }

void Show::update(float)
{
    if (target_) target_->setVisible(true);
}

}  // namespace engine
