#pragma once

#include <functional>

#include "engine/Action.h"

namespace engine {

class Node;

/// Calls a function with the target node at once (see CallFunc for what the function may do).
class CallFuncN : public ActionInstant {
public:
    /// Calls `function` with the target once when the action runs.
    static Ref<CallFuncN> create(std::function<void(Node*)> function);

    bool init(std::function<void(Node*)> function);
    Ref<Action> clone() const override;
    /// A copy, as for CallFunc.
    Ref<Action> reverse() const override;
    void update(float t) override;

private:
    std::function<void(Node*)> function_;
};

}  // namespace engine
