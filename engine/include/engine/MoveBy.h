#pragma once

#include "engine/Action.h"
#include "engine/Geometry.h"

namespace engine {

/// Moves the target by `delta` points. Moves that run at the same time on one node add up:
/// each applies only its own change since its last step.
class MoveBy : public ActionInterval {
public:
    /// Moves by `delta` points in `duration` seconds.
    static Ref<MoveBy> create(float duration, Vec2 delta);

    bool init(float duration, Vec2 delta);
    Ref<Action> clone() const override;
    /// A move by −delta.
    Ref<Action> reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Vec2 delta_;
    Vec2 start_;
    Vec2 previous_;  // the position this action last set
};

}  // namespace engine
