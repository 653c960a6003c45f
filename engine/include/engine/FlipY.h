#pragma once

#include "engine/Action.h"

namespace engine {

/// Sets the target sprite's flipY at once. A target that is not a Sprite is left alone (log line).
class FlipY : public ActionInstant {
public:
    /// Sets the sprite's vertical flip to `flip`.
    static Ref<FlipY> create(bool flip);

    bool init(bool flip);
    Ref<Action> clone() const override;
    /// The opposite flip.
    Ref<Action> reverse() const override;
    void update(float t) override;

private:
    bool flip_ = false;
};

}  // namespace engine
