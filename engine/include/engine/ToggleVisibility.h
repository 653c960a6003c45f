#pragma once

#include "engine/Action.h"

namespace engine {

/// Shows a hidden target or hides a shown one, at once.
class ToggleVisibility : public ActionInstant {
public:
    /// Flips the target's visibility.
    static Ref<ToggleVisibility> create();

    bool init() { return true; }
    Ref<Action> clone() const override;
    /// Toggling again undoes it: a copy.
    Ref<Action> reverse() const override;
    void update(float t) override;
};

}  // namespace engine
