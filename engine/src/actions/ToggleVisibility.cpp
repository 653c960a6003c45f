/*
 * Flips a node's visibility at each update, so a second update undoes the first and the action can
 * serve as its own reverse.
 */
#include "engine/ToggleVisibility.h"

#include "engine/Node.h"

namespace engine {

Ref<ToggleVisibility> ToggleVisibility::create() { return makeInitialised<ToggleVisibility>(); }

Ref<Action> ToggleVisibility::clone() const { return create(); }

Ref<Action> ToggleVisibility::reverse() const { return clone(); }

void ToggleVisibility::update(float)
{
    if (target_) target_->setVisible(!target_->isVisible());
}

}  // namespace engine
