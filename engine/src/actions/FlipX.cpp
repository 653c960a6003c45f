/*
 * Sets a sprite's horizontal flip to a given flag, whatever progress is passed in.
 */
#include "engine/FlipX.h"

#include "engine/Log.h"
#include "engine/Sprite.h"

namespace engine {

Ref<FlipX> FlipX::create(bool flip) { return makeInitialised<FlipX>(flip); }

bool FlipX::init(bool flip)
{
    flip_ = flip;
    return true;
}

Ref<Action> FlipX::clone() const { return create(flip_); }

// Sets the opposite flag; the state the sprite had before is not remembered.
Ref<Action> FlipX::reverse() const { return create(!flip_); }

void FlipX::update(float)
{
    if (!target_) return;
    // Other kinds of node are left alone and logged.
    if (auto* sprite = dynamic_cast<Sprite*>(target_))
        sprite->setFlipX(flip_);
    else
        log("FlipX: the target (%s) is not a Sprite; nothing flipped", target_->className());
}

}  // namespace engine
