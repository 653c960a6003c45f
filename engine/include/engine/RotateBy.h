#pragma once

#include "engine/Action.h"

namespace engine {

/// Turns the target by `degrees` (clockwise; more than a full turn is fine).
class RotateBy : public ActionInterval {
public:
    /// Turns by `degrees` clockwise in `duration` seconds.
    static Ref<RotateBy> create(float duration, float degrees);

    bool init(float duration, float degrees);
    Ref<Action> clone() const override;
    /// A turn by −degrees.
    Ref<Action> reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float angle_ = 0;
    float start_ = 0;
};

}  // namespace engine
