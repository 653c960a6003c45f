#pragma once

#include <cstdint>

#include "engine/Action.h"

namespace engine {

/// Changes the target's opacity from its value at the start to `opacity` (0 clear, 255 opaque).
class FadeTo : public ActionInterval {
public:
    /// Fades to `opacity` over `duration` seconds.
    static Ref<FadeTo> create(float duration, uint8_t opacity);

    bool init(float duration, uint8_t opacity);
    Ref<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    uint8_t from_ = 255;
    uint8_t to_ = 255;
};

}  // namespace engine
