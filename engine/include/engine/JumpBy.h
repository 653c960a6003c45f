#pragma once

#include "engine/Action.h"
#include "engine/Geometry.h"

namespace engine {

/// Moves the target by `delta` in `jumps` parabolic hops of `height` points above the straight
/// path. Like MoveBy, it adds up with other moves that run at the same time.
class JumpBy : public ActionInterval {
public:
    /// Hops by `delta` points in `duration` seconds, `jumps` hops (negative counts as 0) of `height` points.
    static Ref<JumpBy> create(float duration, Vec2 delta, float height, int jumps);

    bool init(float duration, Vec2 delta, float height, int jumps);
    Ref<Action> clone() const override;
    /// The same hops back by −delta.
    Ref<Action> reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec2 delta_;
    float height_ = 0;
    int jumps_ = 1;
    Vec2 start_;
    Vec2 previous_;  // the position this action last set
};

}  // namespace engine
