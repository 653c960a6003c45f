#pragma once

#include "engine/ActionEase.h"

namespace engine {

/// Sine easing in: starts slowly, ends at full speed.
class EaseSineIn : public ActionEase {
public:
    /// Eases `action`, which this one then owns.
    static Ref<EaseSineIn> create(const Ref<ActionInterval>& action);

    bool init(const Ref<ActionInterval>& action);
    Ref<Action> clone() const override;
    /// The reversed action with the mirrored easing, EaseSineOut.
    Ref<Action> reverse() const override;

protected:
    float curve(float t) const override;
};

}  // namespace engine
