#pragma once

#include "engine/Action.h"
#include "engine/Geometry.h"

namespace engine {

/// Puts the target at `position` (parent coordinates) at once.
class Place : public ActionInstant {
public:
    /// Puts the target at `position`.
    static Ref<Place> create(Vec2 position);

    bool init(Vec2 position);
    Ref<Action> clone() const override;
    void update(float t) override;

private:
    Vec2 position_;
};

}  // namespace engine
