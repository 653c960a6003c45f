#pragma once

#include "engine/ActionEase.h"

namespace engine {

/// The easing curves, each with its mirror image (the curve its reverse() uses).
enum class EaseCurve {
    ElasticIn,       ///< winds up with growing swings before it sets off; parameter: period
    ElasticOut,      ///< overshoots and swings out around the end; parameter: period
    BackIn,          ///< backs off a little (about 10 %) before it sets off
    BackOut,         ///< overshoots its end a little (about 10 %) and comes back
    SineIn,          ///< starts slowly, ends at full speed
    SineOut,         ///< starts at full speed, slows to a stop
    SineInOut,       ///< slow at both ends; its own mirror image
    ExponentialIn,   ///< 2^(10(t − 1)): hardly moves, then rushes
    ExponentialOut,  ///< 1 − 2^(−10t): rushes, then settles
    BounceIn,        ///< the mirror image of BounceOut
    BounceOut,       ///< falls and bounces three ever smaller times on its end
    PowerIn,         ///< t^rate; parameter: rate
    PowerOut,        ///< t^(1/rate); parameter: rate
};

/// An easing of one curve: runs an inner action over the same duration with its progress bent
/// by the curve. The curves, their parameters and mirrors are one table in Easings.cpp.
template <EaseCurve Curve>
class Ease final : public ActionEase {
public:
    /// Eases `action` (which this one then owns). `parameter` is the period of the elastic
    /// curves as a share of the duration (0.3 by default) and the rate of the power curves
    /// (> 0; 1 is linear); the other curves have none. A parameter that is not positive gives
    /// the default, with a log line.
    static Ref<Ease> create(const Ref<ActionInterval>& action, float parameter = defaultParameter());

    bool init(const Ref<ActionInterval>& action, float parameter);
    Ref<Action> clone() const override;
    /// The reversed inner action with the mirrored curve; empty when the inner action has no reverse.
    Ref<Action> reverse() const override;
    /// The elastic curves' period.
    float period() const { return parameter_; }
    /// The power curves' rate.
    float rate() const { return parameter_; }

protected:
    float curve(float t) const override;

private:
    static float defaultParameter();
    float parameter_ = 0;
};

using EaseElasticIn = Ease<EaseCurve::ElasticIn>;
using EaseElasticOut = Ease<EaseCurve::ElasticOut>;
using EaseBackIn = Ease<EaseCurve::BackIn>;
using EaseBackOut = Ease<EaseCurve::BackOut>;
using EaseSineIn = Ease<EaseCurve::SineIn>;
using EaseSineOut = Ease<EaseCurve::SineOut>;
using EaseSineInOut = Ease<EaseCurve::SineInOut>;
using EaseExponentialIn = Ease<EaseCurve::ExponentialIn>;
using EaseExponentialOut = Ease<EaseCurve::ExponentialOut>;
using EaseBounceIn = Ease<EaseCurve::BounceIn>;
using EaseBounceOut = Ease<EaseCurve::BounceOut>;
using EaseIn = Ease<EaseCurve::PowerIn>;
using EaseOut = Ease<EaseCurve::PowerOut>;

extern template class Ease<EaseCurve::ElasticIn>;
extern template class Ease<EaseCurve::ElasticOut>;
extern template class Ease<EaseCurve::BackIn>;
extern template class Ease<EaseCurve::BackOut>;
extern template class Ease<EaseCurve::SineIn>;
extern template class Ease<EaseCurve::SineOut>;
extern template class Ease<EaseCurve::SineInOut>;
extern template class Ease<EaseCurve::ExponentialIn>;
extern template class Ease<EaseCurve::ExponentialOut>;
extern template class Ease<EaseCurve::BounceIn>;
extern template class Ease<EaseCurve::BounceOut>;
extern template class Ease<EaseCurve::PowerIn>;
extern template class Ease<EaseCurve::PowerOut>;

}  // namespace engine
