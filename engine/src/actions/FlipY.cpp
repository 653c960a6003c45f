/*
 * Sets a sprite's vertical flip to a given flag, whatever progress is passed in.
 */
#include "engine/FlipY.h"

#include "engine/Log.h"
#include "engine/Sprite.h"

namespace engine {

Ref<FlipY> FlipY::create(bool flip) { return makeInitialised<FlipY>(flip); }

bool FlipY::init(bool flip)
{
    flip_ = flip;
    return true;
}

Ref<Action> FlipY::clone() const { return create(flip_); }

// Sets the opposite flag; the state the sprite had before is not remembered.
Ref<Action> FlipY::reverse() const { return create(!flip_); }

void FlipY::update(float)
{
    if (!target_) return;
    // Other kinds of node are left alone and logged.
    if (auto* sprite = dynamic_cast<Sprite*>(target_))
        sprite->setFlipY(flip_);
    else
        log("FlipY: the target (%s) is not a Sprite; nothing flipped", target_->className());
}

}  // namespace engine
