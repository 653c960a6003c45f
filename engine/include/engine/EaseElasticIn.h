#pragma once

#include "engine/ActionEase.h"

namespace engine {

/// Elastic easing in: the action winds up with growing swings before it sets off. `period` is
/// the length of one swing as a share of the duration.
class EaseElasticIn : public ActionEase {
public:
    /// Eases `action` (which this one then owns); `period` as a share of the duration, 0.3 by default.
    static Ref<EaseElasticIn> create(const Ref<ActionInterval>& action, float period = 0.3f);

    bool init(const Ref<ActionInterval>& action, float period);
    Ref<Action> clone() const override;
    /// The reversed action with the mirrored easing, EaseElasticOut.
    Ref<Action> reverse() const override;
    float period() const { return period_; }

protected:
    float curve(float t) const override;

private:
    float period_ = 0.3f;
};

}  // namespace engine
