#pragma once

#include <functional>

#include "engine/Action.h"

namespace engine {

/// Calls a function at once. The function may stop this action, stop every action of the
/// target or remove the target; whatever contains the call stops cleanly.
class CallFunc : public ActionInstant {
public:
    /// Calls `function` once when the action runs; an empty function does nothing.
    static Ref<CallFunc> create(std::function<void()> function);

    bool init(std::function<void()> function);
    Ref<Action> clone() const override;
    /// A call runs the same either way: a copy.
    Ref<Action> reverse() const override;
    void update(float t) override;

private:
    std::function<void()> function_;
};

}  // namespace engine
