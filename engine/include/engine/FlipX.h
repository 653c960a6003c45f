#pragma once

#include "engine/Action.h"

namespace engine {

/// Sets the target sprite's flipX at once. A target that is not a Sprite is left alone (log line).
class FlipX : public ActionInstant {
public:
    /// Sets the sprite's horizontal flip to `flip`.
    static Ref<FlipX> create(bool flip);

    bool init(bool flip);
    Ref<Action> clone() const override;
    /// The opposite flip.
    Ref<Action> reverse() const override;
    void update(float t) override;

private:
    bool flip_ = false;
};

}  // namespace engine
