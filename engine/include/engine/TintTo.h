#pragma once

#include <cstdint>

#include "engine/Action.h"
#include "engine/Geometry.h"

namespace engine {

/// Changes the target's colour from its colour at the start to (`r`, `g`, `b`).
class TintTo : public ActionInterval {
public:
    /// Tints to (`r`, `g`, `b`) in `duration` seconds.
    static Ref<TintTo> create(float duration, uint8_t r, uint8_t g, uint8_t b);

    bool init(float duration, uint8_t r, uint8_t g, uint8_t b);
    Ref<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Color3B from_;
    Color3B to_;
};

}  // namespace engine
