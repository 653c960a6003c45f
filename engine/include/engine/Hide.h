#pragma once

#include "engine/Action.h"

namespace engine {

/// Hides the target at once.
class Hide : public ActionInstant {
public:
    /// Hides the target.
    static Ref<Hide> create();

    bool init() { return true; }
    Ref<Action> clone() const override;
    /// A Show.
    Ref<Action> reverse() const override;
    void update(float t) override;
};

}  // namespace engine
