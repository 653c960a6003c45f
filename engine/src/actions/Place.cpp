/*
 * Puts a node at a fixed position when updated, whatever progress is passed in.
 */
#include "engine/Place.h"

#include "engine/Node.h"

namespace engine {

Ref<Place> Place::create(Vec2 position) { return makeInitialised<Place>(position); }

bool Place::init(Vec2 position)
{
    position_ = position;
    return true;
}

Ref<Action> Place::clone() const { return create(position_); }

void Place::update(float)
{
    if (target_) target_->setPosition(position_);
}

}  // namespace engine
