#pragma once

#include "engine/ActionEase.h"

namespace engine {

/// Bounce easing out: the action falls to its end and bounces there three times, each lower.
class EaseBounceOut : public ActionEase {
public:
    /// Eases `action`, which this one then owns.
    static Ref<EaseBounceOut> create(const Ref<ActionInterval>& action);

    bool init(const Ref<ActionInterval>& action);
    Ref<Action> clone() const override;
    /// The reversed action with the mirrored easing, EaseBounceIn.
    Ref<Action> reverse() const override;
    /// The bounce curve itself (also used by EaseBounceIn).
    static float bounceOut(float t);

protected:
    float curve(float t) const override;
};

}  // namespace engine
