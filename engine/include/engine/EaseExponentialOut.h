#pragma once

#include "engine/ActionEase.h"

namespace engine {

/// Exponential easing out: very fast at first, then almost still.
class EaseExponentialOut : public ActionEase {
public:
    /// Eases `action`, which this one then owns.
    static Ref<EaseExponentialOut> create(const Ref<ActionInterval>& action);

    bool init(const Ref<ActionInterval>& action);
    Ref<Action> clone() const override;
    /// The reversed action with the mirrored easing, EaseExponentialIn.
    Ref<Action> reverse() const override;

protected:
    float curve(float t) const override;
};

}  // namespace engine
