#pragma once

#include "engine/Action.h"

namespace engine {

/// Removes the target from its parent at once; with `cleanup` its actions and timers stop too
/// (this one included), and the node goes when nothing else holds it.
class RemoveSelf : public ActionInstant {
public:
    /// Removes the target from its parent, by default with clean-up.
    static Ref<RemoveSelf> create(bool cleanup = true);

    bool init(bool cleanup);
    Ref<Action> clone() const override;
    void update(float t) override;

private:
    bool cleanup_ = true;
};

}  // namespace engine
