#pragma once

#include "engine/SkewTo.h"

namespace engine {

/// Changes the target's skew by (`skewX`, `skewY`) degrees.
class SkewBy : public SkewTo {
public:
    /// Skews by `skewX`, `skewY` degrees in `duration` seconds.
    static Ref<SkewBy> create(float duration, float skewX, float skewY);

    bool init(float duration, float skewX, float skewY);
    Ref<Action> clone() const override;
    /// A skew by the opposite angles.
    Ref<Action> reverse() const override;
    void startWithTarget(Node* target) override;

private:
    float deltaX_ = 0, deltaY_ = 0;
};

}  // namespace engine
