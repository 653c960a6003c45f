#pragma once

#include "engine/Action.h"

namespace engine {

/// Scales the target to `sx` × `sy` from its scale at the start.
class ScaleTo : public ActionInterval {
public:
    /// Scales both axes to `scale` in `duration` seconds.
    static Ref<ScaleTo> create(float duration, float scale);
    /// Scales x to `sx` and y to `sy` in `duration` seconds.
    static Ref<ScaleTo> create(float duration, float sx, float sy);

    bool init(float duration, float sx, float sy);
    Ref<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float startX_ = 1, startY_ = 1;
    float endX_ = 1, endY_ = 1;
};

}  // namespace engine
