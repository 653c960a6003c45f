/*
 * Makes its target invisible when updated; the reverse is a Show, whatever the node's earlier
 * visibility.
 */
#include "engine/Hide.h"

#include "engine/Node.h"
#include "engine/Show.h"

namespace engine {

Ref<Hide> Hide::create() { return makeInitialised<Hide>(); }

Ref<Action> Hide::clone() const { return create(); }

Ref<Action> Hide::reverse() const { return Show::create(); }

void Hide::update(float)
{
    if (target_) target_->setVisible(false);
}

}  // namespace engine
