#include "engine/RemoveSelf.h"

#include "engine/Node.h"

namespace engine {

Ref<RemoveSelf> RemoveSelf::create(bool cleanup) { return makeInitialised<RemoveSelf>(cleanup); }

bool RemoveSelf::init(bool cleanup)
{
    cleanup_ = cleanup;
    return true;
}

Ref<Action> RemoveSelf::clone() const { return create(cleanup_); }

void RemoveSelf::update(float)
{
    // The node may be destroyed inside removeFromParent; nothing of it is touched afterwards.
    if (Node* node = target_) node->removeFromParent(cleanup_);
}

}  // namespace engine
