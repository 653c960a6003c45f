#pragma once

#include "engine/Action.h"
#include "engine/Geometry.h"

namespace engine {

/// Moves the target in a straight line to `position` (parent coordinates); it ends exactly there.
class MoveTo : public ActionInterval {
public:
    /// Moves to `position` in `duration` seconds.
    static Ref<MoveTo> create(float duration, Vec2 position);

    bool init(float duration, Vec2 position);
    Ref<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Vec2 end_;
    Vec2 start_;
};

}  // namespace engine
