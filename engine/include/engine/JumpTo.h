#pragma once

#include "engine/JumpBy.h"

namespace engine {

/// Hops the target to `position` in `jumps` hops of `height` points; it lands exactly there.
class JumpTo : public JumpBy {
public:
    /// Hops to `position` in `duration` seconds, `jumps` hops of `height` points.
    static Ref<JumpTo> create(float duration, Vec2 position, float height, int jumps);

    bool init(float duration, Vec2 position, float height, int jumps);
    Ref<Action> clone() const override;
    Ref<Action> reverse() const override { return {}; }
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Vec2 end_;
};

}  // namespace engine
