#pragma once

#include "engine/ActionEase.h"

namespace engine {

/// Exponential easing in: almost still at first, then very fast.
class EaseExponentialIn : public ActionEase {
public:
    /// Eases `action`, which this one then owns.
    static Ref<EaseExponentialIn> create(const Ref<ActionInterval>& action);

    bool init(const Ref<ActionInterval>& action);
    Ref<Action> clone() const override;
    /// The reversed action with the mirrored easing, EaseExponentialOut.
    Ref<Action> reverse() const override;

protected:
    float curve(float t) const override;
};

}  // namespace engine
