#pragma once

#include "engine/ActionEase.h"

namespace engine {

/// Back easing in: the action first backs away a little (about 10 %), then sets off.
class EaseBackIn : public ActionEase {
public:
    /// Eases `action`, which this one then owns.
    static Ref<EaseBackIn> create(const Ref<ActionInterval>& action);

    bool init(const Ref<ActionInterval>& action);
    Ref<Action> clone() const override;
    /// The reversed action with the mirrored easing, EaseBackOut.
    Ref<Action> reverse() const override;

protected:
    float curve(float t) const override;

private:
    // How far the curve backs off: this gives the 10 % overshoot.
    static constexpr double overshoot = 1.70158;
};

}  // namespace engine
