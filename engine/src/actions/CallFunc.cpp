/*
 * Calls a stored function on update, whatever the progress, provided there is a target and the
 * function is not empty; clone and reverse both carry a copy of that function.
 */
#include "engine/CallFunc.h"

namespace engine {

Ref<CallFunc> CallFunc::create(std::function<void()> function)
{
    return makeInitialised<CallFunc>(std::move(function));
}

bool CallFunc::init(std::function<void()> function)
{
    function_ = std::move(function);
    return true;
}

Ref<Action> CallFunc::clone() const { return create(function_); }

Ref<Action> CallFunc::reverse() const { return clone(); }

void CallFunc::update(float)
{
    if (target_ && function_) function_();
}

}  // namespace engine
