#pragma once

#include "engine/Action.h"

namespace engine {

/// Makes the target visible at once.
class Show : public ActionInstant {
public:
    /// Shows the target.
    static Ref<Show> create();

    bool init() { return true; }
    Ref<Action> clone() const override;
    /// A Hide.
    Ref<Action> reverse() const override;
    void update(float t) override;
};

}  // namespace engine
