#pragma once

#include "engine/Action.h"

namespace engine {

/// Skews the target to (`skewX`, `skewY`) degrees from its skew at the start.
class SkewTo : public ActionInterval {
public:
    /// Skews to `skewX`, `skewY` degrees in `duration` seconds.
    static Ref<SkewTo> create(float duration, float skewX, float skewY);

    bool init(float duration, float skewX, float skewY);
    Ref<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float startX_ = 0, startY_ = 0;
    float endX_ = 0, endY_ = 0;
};

}  // namespace engine
