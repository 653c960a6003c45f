/*
 * Passes the action's target to a stored function on update, and calls nothing without both. The
 * reverse is a copy, so it repeats the call rather than undoing it.
 */
#include "engine/CallFuncN.h"

namespace engine {

Ref<CallFuncN> CallFuncN::create(std::function<void(Node*)> function)
{
    return makeInitialised<CallFuncN>(std::move(function));
}

bool CallFuncN::init(std::function<void(Node*)> function)
{
    function_ = std::move(function);
    return true;
}

Ref<Action> CallFuncN::clone() const { return create(function_); }

Ref<Action> CallFuncN::reverse() const { return clone(); }

void CallFuncN::update(float)
{
    if (target_ && function_) function_(target_);
}

}  // namespace engine
