/*
 * Fills time without touching the target; a wait is the same in both directions, so the reverse is
 * a copy.
 */
#include "engine/DelayTime.h"

namespace engine {

Ref<DelayTime> DelayTime::create(float duration) { return makeInitialised<DelayTime>(duration); }

Ref<Action> DelayTime::clone() const { return create(duration_); }

Ref<Action> DelayTime::reverse() const { return clone(); }

}  // namespace engine
