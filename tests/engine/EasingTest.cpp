/*
 * Compares the engine's easing actions with reference curves written here from their formulas,
 * first as plain functions and then through a node moved frame by frame. The curves() table pairs
 * each engine factory with its formula and feeds both the formula test and the movement test; the
 * remaining tests cover elastic periods, reversal and eased sequences. The fixture keeps one node
 * in a running scene, so that frame() drives the actions given to it, and one second of action
 * takes 60 frames.
 */
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <numbers>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/Actions.h"
#include "engine/Log.h"
#include "engine/Scene.h"

using namespace engine;

namespace {

constexpr double pi = std::numbers::pi;

// The reference curves, written out independently of the engine's code.
double elasticOut(double t, double period)
{
    // The formula does not land on 1 by itself: with period 0.3 it gives about 1.0005 at t = 1, so
    // the ends are returned as they are.
    if (t == 0 || t == 1) return t;
    return std::pow(2, -10 * t) * std::sin((t - period / 4) * 2 * pi / period) + 1;
}
double bounceOut(double t)
{
    // Four parabolas with the same steepness that meet at height 1, since 2.75 squared is 7.5625.
    // The later three bottom out at 0.75, 0.9375 and 0.984375, so each bounce is a quarter as deep
    // as the one before.
    if (t < 1 / 2.75) return 7.5625 * t * t;
    if (t < 2 / 2.75) return 7.5625 * (t - 1.5 / 2.75) * (t - 1.5 / 2.75) + 0.75;
    if (t < 2.5 / 2.75) return 7.5625 * (t - 2.25 / 2.75) * (t - 2.25 / 2.75) + 0.9375;
    return 7.5625 * (t - 2.625 / 2.75) * (t - 2.625 / 2.75) + 0.984375;
}
double backOut(double t)
{
    // Measured from the end, so t runs from -1 to 0. At the start the bracket is -1 and the result
    // 0; near t = 0.58 the curve peaks at about 1.1 before settling on 1.
    t -= 1;
    return t * t * (2.70158 * t + 1.70158) + 1;
}
// Without the special case the end would be 1 - 2^-10, about 0.999.
double exponentialOut(double t) { return t == 1 ? 1 : 1 - std::pow(2, -10 * t); }

// The mirror image of a curve: the same motion played backwards.
double mirror(const std::function<double(double)>& f, double t) { return 1 - f(1 - t); }

using Factory = std::function<Ref<ActionEase>(Ref<ActionInterval>)>;

// An engine easing and the formula it must match. The name is more than a label: the movement test
// picks the curves that must overshoot by it, so renaming an entry can silently drop that check.
struct Curve {
    const char* name;
    Factory make;
    std::function<double(double)> formula;
};

const std::vector<Curve>& curves()
{
    // Entries created without a period are paired with a formula for 0.3, so they also pin the
    // engine's default period.
    static const std::vector<Curve> all = {
        {"EaseElasticOut", [](auto a) { return EaseElasticOut::create(a); },
         [](double t) { return elasticOut(t, 0.3); }},
        {"EaseElasticOut period 0.45", [](auto a) { return EaseElasticOut::create(a, 0.45f); },
         [](double t) { return elasticOut(t, 0.45); }},
        {"EaseElasticIn", [](auto a) { return EaseElasticIn::create(a); },
         [](double t) { return mirror([](double u) { return elasticOut(u, 0.3); }, t); }},
        {"EaseElasticIn period 1.5", [](auto a) { return EaseElasticIn::create(a, 1.5f); },
         [](double t) { return mirror([](double u) { return elasticOut(u, 1.5); }, t); }},
        {"EaseBackOut", [](auto a) { return EaseBackOut::create(a); }, backOut},
        {"EaseBackIn", [](auto a) { return EaseBackIn::create(a); }, [](double t) { return mirror(backOut, t); }},
        {"EaseSineInOut", [](auto a) { return EaseSineInOut::create(a); },
         [](double t) { return -0.5 * (std::cos(pi * t) - 1); }},
        {"EaseSineOut", [](auto a) { return EaseSineOut::create(a); }, [](double t) { return std::sin(t * pi / 2); }},
        {"EaseSineIn", [](auto a) { return EaseSineIn::create(a); },
         [](double t) { return mirror([](double u) { return std::sin(u * pi / 2); }, t); }},
        {"EaseExponentialOut", [](auto a) { return EaseExponentialOut::create(a); }, exponentialOut},
        {"EaseExponentialIn", [](auto a) { return EaseExponentialIn::create(a); },
         [](double t) { return mirror(exponentialOut, t); }},
        {"EaseBounceOut", [](auto a) { return EaseBounceOut::create(a); }, bounceOut},
        {"EaseBounceIn", [](auto a) { return EaseBounceIn::create(a); }, [](double t) { return mirror(bounceOut, t); }},
        {"EaseIn rate 2", [](auto a) { return EaseIn::create(a, 2); }, [](double t) { return t * t; }},
        {"EaseOut rate 2", [](auto a) { return EaseOut::create(a, 2); }, [](double t) { return std::sqrt(t); }},
    };
    return all;
}

}  // namespace

class EasingTest : public testsupport::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        setLogToStderr(false);
        scene = Scene::create();
        // The scene must be running before actions are given to the node, or frame() would not
        // advance them.
        director().runWithScene(scene);
        node = Node::create();
        scene->addChild(node);
    }

    void TearDown() override
    {
        // The test's own references go before the base class tears down the engine, the reverse of
        // the order in SetUp.
        node.reset();
        scene.reset();
        setLogToStderr(true);
        EngineFixture::TearDown();
    }

    Ref<Scene> scene;
    Ref<Node> node;
};

TEST_F(EasingTest, EveryCurveFollowsItsFormula)
{
    // Points inside each piece of the bounce and around the elastic swings, plus both ends.
    const double points[] = {0, 0.05, 0.1, 0.2, 0.3, 0.36, 0.5, 0.7, 0.75, 0.85, 0.9, 0.95, 0.99, 1};
    for (const Curve& curve : curves()) {
        // The inner action plays no part here; only the curve is evaluated, so a plain delay will
        // do.
        Ref<ActionEase> ease = curve.make(DelayTime::create(1));
        ASSERT_TRUE(ease) << curve.name;
        // Both sides get the point rounded to float, so the difference shows an error in the curve
        // and not the rounding of its input.
        for (double t : points)
            EXPECT_NEAR(ease->ease(static_cast<float>(t)), curve.formula(static_cast<float>(t)), 1e-5)
                << curve.name << " at " << t;
        // The loop above allows a small error at the ends too; here they must be exact.
        EXPECT_EQ(ease->ease(0), 0) << curve.name;
        EXPECT_EQ(ease->ease(1), 1) << curve.name;
    }
}

TEST_F(EasingTest, ElasticSwingsCrossTheEndEveryHalfPeriod)
{
    // Out: 1 + 2^(−10t)·sin((t − p/4)·2π/p) is back on 1 at t = p/4 + k·p/2.
    for (float period : {0.3f, 0.4f, 0.6f}) {
        Ref<EaseElasticOut> ease = EaseElasticOut::create(DelayTime::create(1), period);
        EXPECT_EQ(ease->period(), period);
        // With period 0.4 the crossings are at 0.1, 0.3, 0.5, 0.7 and 0.9.
        for (float t = period / 4; t < 1; t += period / 2) EXPECT_NEAR(ease->ease(t), 1, 1e-5) << period << " " << t;
        // Between two crossings the swing goes over the end, then under it.
        EXPECT_GT(ease->ease(period / 2), 1);
        // The sine is 1 at half a period and -1 at a full one. For period 0.3 that gives about
        // 1.35 and then 0.875.
        EXPECT_LT(ease->ease(period), 1);
    }
    EXPECT_EQ(EaseElasticIn::create(DelayTime::create(1))->period(), 0.3f);

    // A period that cannot work falls back to the default, with a log line.
    takeLogLines();
    // NaN needs its own case because it compares false with everything, so a test for values of
    // zero or less would let it through.
    for (float bad : {0.0f, -1.0f, std::nanf("")})
        EXPECT_EQ(EaseElasticOut::create(DelayTime::create(1), bad)->period(), 0.3f);
    EXPECT_EQ(takeLogLines().size(), 3u);
}

TEST_F(EasingTest, AnEasedActionKeepsItsDurationAndEndsExactly)
{
    for (const Curve& curve : curves()) {
        SCOPED_TRACE(curve.name);
        node->setPosition(0, 0);
        node->runAction(curve.make(MoveTo::create(1, Vec2(100, -30))));
        float lowest = 0, highest = 0;
        for (int i = 1; i <= 60; ++i) {
            frame();
            lowest = std::min(lowest, node->position().x);
            highest = std::max(highest, node->position().x);
            // Frame 24 is t = 0.4, which lies in the second piece of the bounce. The distance is
            // 100, so the tolerance amounts to 2e-5 on the curve.
            if (i == 24) {
                EXPECT_NEAR(node->position().x, 100 * curve.formula(24 / 60.0), 2e-3);
            }
        }
        // An action that took longer than its inner action's second would still be running after
        // 60 frames.
        EXPECT_EQ(node->numberOfRunningActions(), 0);
        EXPECT_EQ(node->position(), Vec2(100, -30));
        // Overshooting curves really overshoot: the inner action extrapolates.
        std::string name = curve.name;
        // The prefix also takes in the period 0.45 entry. The names below are compared whole,
        // which leaves out EaseElasticIn with period 1.5: it dips to only about -1.6, short of the
        // -5 asked for.
        bool overshootsEnd = name == "EaseBackOut" || name.starts_with("EaseElasticOut");
        bool undershootsStart = name == "EaseBackIn" || name == "EaseElasticIn";
        EXPECT_TRUE(!overshootsEnd || highest > 105) << highest;
        EXPECT_TRUE(!undershootsStart || lowest < -5) << lowest;
    }
}

TEST_F(EasingTest, ReverseIsTheMirroredEasingOfTheReversedAction)
{
    struct Case {
        const char* name;
        Factory make;
        std::function<bool(Action*)> isExpectedType;
        bool exactMirror;  // the reverse plays the forward path backwards
    };
    // Turns a type into a predicate. The null pointer only carries T and is not dereferenced; the
    // returned function tells whether an action is of that type.
    auto is = []<class T>(T*) { return [](Action* a) { return dynamic_cast<T*>(a) != nullptr; }; };
    const std::vector<Case> cases = {
        {"EaseElasticOut", [](auto a) { return EaseElasticOut::create(a, 0.45f); }, is((EaseElasticIn*)nullptr), true},
        {"EaseElasticIn", [](auto a) { return EaseElasticIn::create(a); }, is((EaseElasticOut*)nullptr), true},
        {"EaseBackOut", [](auto a) { return EaseBackOut::create(a); }, is((EaseBackIn*)nullptr), true},
        {"EaseSineInOut", [](auto a) { return EaseSineInOut::create(a); }, is((EaseSineInOut*)nullptr), true},
        {"EaseSineOut", [](auto a) { return EaseSineOut::create(a); }, is((EaseSineIn*)nullptr), true},
        {"EaseExponentialOut", [](auto a) { return EaseExponentialOut::create(a); }, is((EaseExponentialIn*)nullptr),
         true},
        {"EaseBounceOut", [](auto a) { return EaseBounceOut::create(a); }, is((EaseBounceIn*)nullptr), true},
        {"EaseIn", [](auto a) { return EaseIn::create(a, 3); }, is((EaseOut*)nullptr), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // MoveBy is used because it can be reversed; the last check of this test shows that easing
        // a MoveTo has no reverse.
        Ref<ActionEase> forward = c.make(MoveBy::create(1, Vec2(100, 0)));
        Ref<Action> back = forward->reverse();
        ASSERT_TRUE(back);
        EXPECT_TRUE(c.isExpectedType(back.get()));
        // Only the first case reverses into EaseElasticIn, and it must carry over the period 0.45
        // it was given.
        if (auto* elastic = dynamic_cast<EaseElasticIn*>(back.get())) {
            EXPECT_EQ(elastic->period(), 0.45f);
        }

        node->setPosition(0, 0);
        std::vector<float> path;
        node->runAction(forward);
        for (int i = 0; i < 60; ++i) {
            // Recorded before the frame, so path[i] is the position after i frames and path[0] the
            // start.
            path.push_back(node->position().x);
            frame();
        }
        node->runAction(back);
        for (int i = 0; i < 60; ++i) {
            frame();
            // After i + 1 frames backwards, 59 - i frames of the way remain, hence path[59 - i].
            // The EaseIn case skips this because a power curve and its root are not mirror images:
            // at rate 2 and t = 0.5 the mirror of t * t gives 0.75, the root about 0.71.
            if (c.exactMirror) {
                EXPECT_NEAR(node->position().x, path[59 - i], 1e-2) << i;
            }
        }
        // Holds for the EaseIn case too: the way back may differ, but it must end at the start.
        EXPECT_NEAR(node->position().x, 0, 1e-4);
    }
    EXPECT_FALSE(EaseBounceOut::create(MoveTo::create(1, Vec2()))->reverse());
}

TEST_F(EasingTest, AnEasedSequenceRunsEveryStepOnceEvenWhenTheTimeSwingsBack)
{
    // Elastic out swings the sequence's time past the end and back several times; the steps
    // already finished stay finished and the call in the middle fires once.
    int calls = 0;
    node->runAction(EaseElasticOut::create(Sequence::create(
        MoveBy::create(0.5f, Vec2(50, 0)), CallFunc::create([&] { ++calls; }), MoveBy::create(0.5f, Vec2(0, 50)))));
    float highest = 0;
    for (int i = 0; i < 60; ++i) {
        frame();
        highest = std::max(highest, node->position().y);
    }
    EXPECT_EQ(calls, 1);
    // The last step covers 50 in the second half of the sequence, so passing 60 means the eased
    // time went beyond 1.1.
    EXPECT_GT(highest, 60);  // the last step overshoots with the curve
    EXPECT_EQ(node->position(), Vec2(50, 50));

    // Back in dips below the start first; the first step follows it down.
    node->setPosition(0, 0);
    node->runAction(
        EaseBackIn::create(Sequence::create(MoveBy::create(0.5f, Vec2(50, 0)), MoveBy::create(0.5f, Vec2(50, 0)))));
    float lowest = 0;
    for (int i = 0; i < 60; ++i) {
        frame();
        lowest = std::min(lowest, node->position().x);
    }
    // Both steps move 50 in half the time, so x is 100 times the curve, which dips to about -0.1.
    EXPECT_LT(lowest, -5);
    EXPECT_EQ(node->position(), Vec2(100, 0));
}
