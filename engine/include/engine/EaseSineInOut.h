#pragma once

#include "engine/ActionEase.h"

namespace engine {

/// Sine easing in and out: slow at both ends, fastest midway.
class EaseSineInOut : public ActionEase {
public:
    /// Eases `action`, which this one then owns.
    static Ref<EaseSineInOut> create(const Ref<ActionInterval>& action);

    bool init(const Ref<ActionInterval>& action);
    Ref<Action> clone() const override;
    /// The reversed action with the same easing (it is its own mirror image).
    Ref<Action> reverse() const override;

protected:
    float curve(float t) const override;
};

}  // namespace engine
