#pragma once

#include "engine/ScaleTo.h"

namespace engine {

/// Multiplies the target's scale by `sx` × `sy` over the duration.
class ScaleBy : public ScaleTo {
public:
    /// Multiplies both scales by `scale` in `duration` seconds.
    static Ref<ScaleBy> create(float duration, float scale);
    /// Multiplies the x scale by `sx` and the y scale by `sy` in `duration` seconds.
    static Ref<ScaleBy> create(float duration, float sx, float sy);

    bool init(float duration, float sx, float sy);
    Ref<Action> clone() const override;
    /// A scale by 1/sx × 1/sy; empty when a factor is 0 (a scale to nothing cannot be undone).
    Ref<Action> reverse() const override;
    void startWithTarget(Node* target) override;

private:
    float factorX_ = 1, factorY_ = 1;
};

}  // namespace engine
