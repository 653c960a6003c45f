#pragma once

#include "engine/ActionEase.h"

namespace engine {

/// Bounce easing in: the bounces of EaseBounceOut played backwards, at the start.
class EaseBounceIn : public ActionEase {
public:
    /// Eases `action`, which this one then owns.
    static Ref<EaseBounceIn> create(const Ref<ActionInterval>& action);

    bool init(const Ref<ActionInterval>& action);
    Ref<Action> clone() const override;
    /// The reversed action with the mirrored easing, EaseBounceOut.
    Ref<Action> reverse() const override;

protected:
    float curve(float t) const override;
};

}  // namespace engine
