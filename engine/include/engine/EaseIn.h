#pragma once

#include "engine/ActionEase.h"

namespace engine {

/// Power easing in: progress t becomes t^rate (rate > 1 starts slowly).
class EaseIn : public ActionEase {
public:
    /// Eases `action` (which this one then owns) with exponent `rate` (> 0; 1 is linear).
    static Ref<EaseIn> create(const Ref<ActionInterval>& action, float rate);

    bool init(const Ref<ActionInterval>& action, float rate);
    Ref<Action> clone() const override;
    /// The reversed action with the mirrored easing, EaseOut.
    Ref<Action> reverse() const override;
    float rate() const { return rate_; }

protected:
    float curve(float t) const override;

private:
    float rate_ = 1;
};

}  // namespace engine
