/*
 * Flickers a node by switching its visibility as progress advances, and puts back the visibility
 * noted at the start both at full progress and on stop, so a blink cut short cannot leave the node
 * hidden.
 */
#include "engine/Blink.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/Node.h"

namespace engine {

Ref<Blink> Blink::create(float duration, int blinks) { return makeInitialised<Blink>(duration, blinks); }

bool Blink::init(float duration, int blinks)
{
    if (blinks < 0) log("Blink: %d blinks asked for; the node stays as it is", blinks);
    blinks_ = blinks < 0 ? 0 : blinks;
    return initWithDuration(duration);
}

Ref<Action> Blink::clone() const { return create(duration_, blinks_); }

Ref<Action> Blink::reverse() const { return clone(); }

void Blink::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    originalVisible_ = target->isVisible();
}

void Blink::stop()
{
    if (target_) target_->setVisible(originalVisible_);
    ActionInterval::stop();
}

void Blink::update(float t)
{
    if (!target_ || blinks_ == 0) return;
    if (t >= 1.0f) {
        target_->setVisible(originalVisible_);
        return;
    }
    // Each slice hides the node in its first half and shows it in its second: with 2 blinks a
    // slice is 0.5, so t = 0.2 hides and t = 0.3 shows.
    double slice = 1.0 / blinks_;
    double within = std::fmod(static_cast<double>(t), slice);
    target_->setVisible(within > slice / 2);
}

}  // namespace engine
