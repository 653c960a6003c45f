#pragma once

#include "engine/Action.h"

namespace engine {

/// Does nothing for `duration` seconds (a pause in a sequence).
class DelayTime : public ActionInterval {
public:
    /// Waits `duration` seconds.
    static Ref<DelayTime> create(float duration);

    bool init(float duration) { return initWithDuration(duration); }
    Ref<Action> clone() const override;
    /// A wait is its own reverse: a copy.
    Ref<Action> reverse() const override;
};

}  // namespace engine
