/*
 * Implements the easing actions as one template, Ease<Curve>, driven by a table with a row of data
 * for each curve. init() checks the parameter against the curve's row and stores it, curve() maps
 * progress through the row's function, and reverse() wraps the reversed inner action in the mirror
 * curve named there. The table and the instantiations at the end must stay in step with EaseCurve.
 */
#include "engine/Easings.h"

#include <cmath>
#include <numbers>

#include "engine/Log.h"

namespace engine {

namespace {

constexpr double pi = std::numbers::pi;
// How far the back curves back off: this gives their 10 % overshoot.
constexpr double backOff = 1.70158;

// Neighbouring parabolas meet at 1, so the curve has no jumps. At t = 0.5 the second one applies:
// 7.5625 * (0.5 - 0.5455)^2 + 0.75 is about 0.766.
double bounceOut(double t)
{
    // Four parabolas of equal curvature: the fall, then three ever smaller bounces.
    constexpr double k = 7.5625;
    if (t < 1 / 2.75) return k * t * t;
    if (t < 2 / 2.75) return k * (t - 1.5 / 2.75) * (t - 1.5 / 2.75) + 0.75;
    if (t < 2.5 / 2.75) return k * (t - 2.25 / 2.75) * (t - 2.25 / 2.75) + 0.9375;
    return k * (t - 2.625 / 2.75) * (t - 2.625 / 2.75) + 0.984375;
}

// Tells init() whether a curve ignores its parameter or needs a positive one, and how to word the
// log.
enum class Parameter { none, period, rate };

// Mirrors pair up both ways, and SineInOut is its own. Partners take the same kind of parameter,
// which lets reverse() hand its own on unchanged.
struct CurveRow {
    const char* className;
    EaseCurve mirror;
    Parameter parameter;
    float defaultParameter;
    double (*at)(double t, double parameter);  // between the ends; 0 and 1 map to themselves
};

// Every curve, in the order of EaseCurve.
constexpr CurveRow curves[] = {
    {"EaseElasticIn", EaseCurve::ElasticOut, Parameter::period, 0.3f,
     [](double t, double p) { return -std::pow(2.0, 10 * (t - 1)) * std::sin((t - 1 - p / 4) * 2 * pi / p); }},
    {"EaseElasticOut", EaseCurve::ElasticIn, Parameter::period, 0.3f,
     [](double t, double p) { return std::pow(2.0, -10 * t) * std::sin((t - p / 4) * 2 * pi / p) + 1; }},
    {"EaseBackIn", EaseCurve::BackOut, Parameter::none, 0,
     [](double t, double) { return t * t * ((backOff + 1) * t - backOff); }},
    {"EaseBackOut", EaseCurve::BackIn, Parameter::none, 0,
     [](double t, double) { return (t - 1) * (t - 1) * ((backOff + 1) * (t - 1) + backOff) + 1; }},
    {"EaseSineIn", EaseCurve::SineOut, Parameter::none, 0, [](double t, double) { return 1 - std::cos(t * pi / 2); }},
    {"EaseSineOut", EaseCurve::SineIn, Parameter::none, 0, [](double t, double) { return std::sin(t * pi / 2); }},
    {"EaseSineInOut", EaseCurve::SineInOut, Parameter::none, 0,
     [](double t, double) { return -0.5 * (std::cos(pi * t) - 1); }},
    {"EaseExponentialIn", EaseCurve::ExponentialOut, Parameter::none, 0,
     [](double t, double) { return std::pow(2.0, 10 * (t - 1)); }},
    {"EaseExponentialOut", EaseCurve::ExponentialIn, Parameter::none, 0,
     [](double t, double) { return 1 - std::pow(2.0, -10 * t); }},
    {"EaseBounceIn", EaseCurve::BounceOut, Parameter::none, 0, [](double t, double) { return 1 - bounceOut(1 - t); }},
    {"EaseBounceOut", EaseCurve::BounceIn, Parameter::none, 0, [](double t, double) { return bounceOut(t); }},
    {"EaseIn", EaseCurve::PowerOut, Parameter::rate, 1, [](double t, double rate) { return std::pow(t, rate); }},
    {"EaseOut", EaseCurve::PowerIn, Parameter::rate, 1, [](double t, double rate) { return std::pow(t, 1 / rate); }},
};

// The enumerator's value is the index, so a curve added to or moved within EaseCurve needs the
// same change in the table.
constexpr const CurveRow& rowOf(EaseCurve curve) { return curves[static_cast<int>(curve)]; }

}  // namespace

template <EaseCurve Curve>
float Ease<Curve>::defaultParameter()
{
    return rowOf(Curve).defaultParameter;
}

template <EaseCurve Curve>
Ref<Ease<Curve>> Ease<Curve>::create(const Ref<ActionInterval>& action, float parameter)
{
    return makeInitialised<Ease<Curve>>(action, parameter);
}

template <EaseCurve Curve>
bool Ease<Curve>::init(const Ref<ActionInterval>& action, float parameter)
{
    const CurveRow& row = rowOf(Curve);
    if (row.parameter == Parameter::none) {
        // Whatever was passed is dropped without a log, as these curves never read it.
        parameter = 0;
    } else if (!(parameter > 0)) {
        // NaN lands here as well, since the test is negated. The fallback rate of 1 is the
        // identity, hence "no easing".
        log(row.parameter == Parameter::period ? "%s: period %g is not positive; using %g"
                                               : "%s: rate %g is not positive; using %g (no easing)",
            row.className, static_cast<double>(parameter), static_cast<double>(row.defaultParameter));
        parameter = row.defaultParameter;
    }
    parameter_ = parameter;
    return initWithAction(action);
}

template <EaseCurve Curve>
Ref<Action> Ease<Curve>::clone() const
{
    return create(clonedInner(), parameter_);
}

template <EaseCurve Curve>
Ref<Action> Ease<Curve>::reverse() const
{
    Ref<ActionInterval> back = reversedInner();
    // An inner action without a reverse leaves nothing to wrap, so the caller gets an empty Ref.
    if (!back) return {};
    // The mirror is a template argument, so this lookup happens at compile time and needs rowOf()
    // and the table to be constexpr.
    return Ease<rowOf(Curve).mirror>::create(back, parameter_);
}

template <EaseCurve Curve>
float Ease<Curve>::curve(float t) const
{
    // Some formulas miss their ends: ExponentialIn would give about 0.001 at t = 0.
    if (t == 0 || t == 1) return t;
    return static_cast<float>(rowOf(Curve).at(t, parameter_));
}

// The member definitions are in this source file, so a curve used elsewhere must be instantiated
// here or it fails to link.
template class Ease<EaseCurve::ElasticIn>;
template class Ease<EaseCurve::ElasticOut>;
template class Ease<EaseCurve::BackIn>;
template class Ease<EaseCurve::BackOut>;
template class Ease<EaseCurve::SineIn>;
template class Ease<EaseCurve::SineOut>;
template class Ease<EaseCurve::SineInOut>;
template class Ease<EaseCurve::ExponentialIn>;
template class Ease<EaseCurve::ExponentialOut>;
template class Ease<EaseCurve::BounceIn>;
template class Ease<EaseCurve::BounceOut>;
template class Ease<EaseCurve::PowerIn>;
template class Ease<EaseCurve::PowerOut>;

}  // namespace engine
