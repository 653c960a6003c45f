#pragma once

#include "engine/ActionEase.h"

namespace engine {

/// Sine easing out: starts at full speed, slows to a stop.
class EaseSineOut : public ActionEase {
public:
    /// Eases `action`, which this one then owns.
    static Ref<EaseSineOut> create(const Ref<ActionInterval>& action);

    bool init(const Ref<ActionInterval>& action);
    Ref<Action> clone() const override;
    /// The reversed action with the mirrored easing, EaseSineIn.
    Ref<Action> reverse() const override;

protected:
    float curve(float t) const override;
};

}  // namespace engine
