#pragma once

#include "engine/ActionEase.h"

namespace engine {

/// Back easing out: the action overshoots its end a little (about 10 %) and comes back.
class EaseBackOut : public ActionEase {
public:
    /// Eases `action`, which this one then owns.
    static Ref<EaseBackOut> create(const Ref<ActionInterval>& action);

    bool init(const Ref<ActionInterval>& action);
    Ref<Action> clone() const override;
    /// The reversed action with the mirrored easing, EaseBackIn.
    Ref<Action> reverse() const override;

protected:
    float curve(float t) const override;

private:
    // How far the curve backs off: this gives the 10 % overshoot.
    static constexpr double overshoot = 1.70158;
};

}  // namespace engine
