/*
 * Steps engine actions frame by frame and checks when they end, what they leave on a node and how
 * they nest. Each test builds actions, hands them to a node with runAction and then lets time pass
 * through frame, frames, advance or runToEnd; nothing moves between those calls. The fixture
 * supplies a running scene with one node at (10, 20), and many expected positions are that start
 * plus the movement of the action. Times are chosen with 60 frames a second in mind, so 0.5 s is
 * 30 frames. Composite actions get most of the attention, because they must pass leftover time
 * from one step to the next.
 */
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/Actions.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

using namespace engine;

namespace {

// One frame at 60 a second, used as the tolerance where an event can only be seen on a frame
// boundary.
constexpr float frameSeconds = 1.0f / 60.0f;

// Frames of 1/60 s until `seconds` have passed: the frame on which an action of that length ends.
int framesFor(double seconds) { return static_cast<int>(std::ceil(seconds * 60 - 1e-3)); }

}  // namespace

// Holds the scene and the node that the tests act on. A test that needs a clean or differently
// placed target creates its own node and adds it to the scene, since actions wait while their node
// is outside the running scene.
class ActionsTest : public testsupport::EngineFixture {
protected:
    void SetUp() override
    {
        // The base fixture comes first because the steps after it already use the director;
        // TearDown runs in the opposite order and leaves the base for last.
        EngineFixture::SetUp();
        setLogToStderr(false);
        scene = Scene::create();
        // The scene must be running before frames are stepped, or the actions on its children
        // would stay paused.
        director().runWithScene(scene);
        node = Node::create();
        node->setPosition(10, 20);
        scene->addChild(node);
    }

    void TearDown() override
    {
        // Drops the test's own references to the node and scene before the base fixture is torn
        // down.
        node.reset();
        scene.reset();
        setLogToStderr(true);
        EngineFixture::TearDown();
    }

    // Runs `action` on `target` and returns the number of frames until it has ended (capped).
    int runToEnd(const Ref<Action>& action, Node* target = nullptr, int maxFrames = 100000)
    {
        // A null target means the fixture's node.
        target = target ? target : node.get();
        // The end is detected by the target having no running actions at all, so the target must
        // be idle beforehand; another endless action on it would keep the loop going up to the
        // cap.
        target->runAction(action);
        for (int frames = 1; frames <= maxFrames; ++frames) {
            // The count starts at 1 and the check follows the frame, so even an instant action
            // reports 1, never 0.
            frame();
            if (target->numberOfRunningActions() == 0) return frames;
        }
        // Minus one marks an action that outlived the cap; it can't be mistaken for a frame count.
        return -1;
    }

    void frames(int count)
    {
        for (int i = 0; i < count; ++i) frame();
    }

    Ref<Scene> scene;
    Ref<Node> node;
};

// Duration and end state of every kind of action, on a node at (10, 20) with default looks.
TEST_F(ActionsTest, EachActionEndsOnTheFrameItsDurationIsReachedInItsEndState)
{
    auto moveBy = [](float d) { return MoveBy::create(d, Vec2(10, 0)); };
    struct Case {
        const char* name;
        // A factory rather than a finished action, so the action is built only when its case runs.
        std::function<Ref<Action>()> make;
        // Nominal length in seconds, 0 for instants; the loop below turns it into the expected
        // frame count.
        double seconds;
        std::function<void(const Node&)> check;
    };
    // End values are mostly compared exactly, not within a tolerance: an action must land on its
    // target value even when its last frame goes past the end. For composites the moves add up:
    // the repeated sequence makes 3 runs of 10 + 10, so x goes from 10 to 70 in 3 * 0.15 = 0.45 s,
    // which is 27 frames.
    const std::vector<Case> cases = {
        {"MoveTo", [] { return MoveTo::create(0.5f, Vec2(-3.3f, 7.1f)); }, 0.5,
         [](const Node& n) { EXPECT_EQ(n.position(), Vec2(-3.3f, 7.1f)); }},
        {"MoveBy", [] { return MoveBy::create(0.1f, Vec2(5, -5)); }, 0.1,
         [](const Node& n) { EXPECT_EQ(n.position(), Vec2(15, 15)); }},
        {"ScaleTo", [] { return ScaleTo::create(0.75f, 0.3f); }, 0.75,
         [](const Node& n) {
             EXPECT_EQ(n.scaleX(), 0.3f);
             EXPECT_EQ(n.scaleY(), 0.3f);
         }},
        {"ScaleBy xy", [] { return ScaleBy::create(0.25f, 2, 3); }, 0.25,
         [](const Node& n) {
             EXPECT_EQ(n.scaleX(), 2);
             EXPECT_EQ(n.scaleY(), 3);
         }},
        {"RotateBy", [] { return RotateBy::create(0.3f, 480); }, 0.3,
         [](const Node& n) { EXPECT_EQ(n.rotation(), 480); }},
        {"SkewTo", [] { return SkewTo::create(0.1f, 0, 10); }, 0.1,
         [](const Node& n) {
             EXPECT_EQ(n.skewX(), 0);
             EXPECT_EQ(n.skewY(), 10);
         }},
        {"JumpTo", [] { return JumpTo::create(0.65f, Vec2(0.7f, 40.3f), 40, 1); }, 0.65,
         [](const Node& n) { EXPECT_EQ(n.position(), Vec2(0.7f, 40.3f)); }},
        {"Blink", [] { return Blink::create(0.25f, 1); }, 0.25, [](const Node& n) { EXPECT_TRUE(n.isVisible()); }},
        {"FadeOut", [] { return FadeOut::create(1); }, 1.0, [](const Node& n) { EXPECT_EQ(n.opacity(), 0); }},
        {"FadeTo", [] { return FadeTo::create(1.3f, 150); }, 1.3, [](const Node& n) { EXPECT_EQ(n.opacity(), 150); }},
        {"TintTo", [] { return TintTo::create(0.35f, 71, 72, 73); }, 0.35,
         [](const Node& n) {
             EXPECT_EQ(n.color(), (Color3B{71, 72, 73}));
         }},
        {"DelayTime", [] { return DelayTime::create(2); }, 2.0,
         [](const Node& n) { EXPECT_EQ(n.position(), Vec2(10, 20)); }},
        {"Place", [] { return Place::create(Vec2(1, 2)); }, 0,
         [](const Node& n) { EXPECT_EQ(n.position(), Vec2(1, 2)); }},
        {"Hide", [] { return Hide::create(); }, 0, [](const Node& n) { EXPECT_FALSE(n.isVisible()); }},
        {"ten 0.1 s moves",
         [&] {
             std::vector<Ref<FiniteTimeAction>> steps;
             for (int i = 0; i < 10; ++i) steps.push_back(moveBy(0.1f));
             return Sequence::create(steps);
         },
         1.0, [](const Node& n) { EXPECT_EQ(n.position(), Vec2(110, 20)); }},
        {"Sequence with an instant between",
         [&] { return Sequence::create(moveBy(0.5f), Hide::create(), moveBy(0.25f)); }, 0.75,
         [](const Node& n) {
             EXPECT_EQ(n.position(), Vec2(30, 20));
             EXPECT_FALSE(n.isVisible());
         }},
        {"Spawn pads the shorter",
         [] { return Spawn::create(MoveBy::create(1.3f, Vec2(0, 10)), FadeOut::create(0.3f)); }, 1.3,
         [](const Node& n) {
             EXPECT_EQ(n.position(), Vec2(10, 30));
             EXPECT_EQ(n.opacity(), 0);
         }},
        {"Repeat", [&] { return Repeat::create(moveBy(0.25f), 4); }, 1.0,
         [](const Node& n) { EXPECT_EQ(n.position(), Vec2(50, 20)); }},
        {"Repeat of a sequence", [&] { return Repeat::create(Sequence::create(moveBy(0.1f), moveBy(0.05f)), 3); }, 0.45,
         [](const Node& n) { EXPECT_EQ(n.position(), Vec2(70, 20)); }},
        {"zero-length sequence",
         [] { return Sequence::create(Place::create(Vec2(3, 3)), MoveBy::create(0, Vec2(1, 0))); }, 0,
         [](const Node& n) { EXPECT_EQ(n.position(), Vec2(4, 3)); }},
        {"empty sequence", [] { return Sequence::create(); }, 0,
         [](const Node& n) { EXPECT_EQ(n.position(), Vec2(10, 20)); }},
        {"eased sequence", [&] { return EaseElasticOut::create(Sequence::create(moveBy(0.5f), moveBy(0.5f))); }, 1.0,
         [](const Node& n) { EXPECT_EQ(n.position(), Vec2(30, 20)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh node per case keeps the scale, colour, opacity or visibility left by one case
        // out of the next.
        Ref<Node> target = Node::create();
        target->setPosition(10, 20);
        scene->addChild(target);
        // framesFor takes a thousandth of a frame off before rounding up, so 0.1 s, which may come
        // out a hair above 6 frames, still gives 6. A length of 0 gives 0 frames, raised to 1
        // because an instant needs one frame to run.
        EXPECT_EQ(runToEnd(c.make(), target.get()), std::max(1, framesFor(c.seconds)));
        c.check(*target);
        target->removeFromParent();
    }
}

TEST_F(ActionsTest, LongChainsOfShortStepsDoNotDrift)
{
    // 0.07 s is 4.2 frames: a step that waited for the next frame to start would make the
    // chain last 5 frames a step, 500 frames instead of 420.
    std::vector<Ref<FiniteTimeAction>> steps;
    for (int i = 0; i < 100; ++i) steps.push_back(MoveBy::create(0.07f, Vec2(1, 0)));
    // 100 steps of 0.07 s make 7 s, or 420 frames. One frame of slack covers rounding in the
    // summed durations.
    EXPECT_NEAR(runToEnd(Sequence::create(steps)), 420, 1);
    EXPECT_EQ(node->position(), Vec2(110, 20));

    // The same through Repeat, counting when each step ends.
    std::vector<double> ends;
    // The same callback is fired by every run of the Repeat, so the vector collects one time stamp
    // per run.
    auto mark = CallFunc::create([&] { ends.push_back(director().totalTime()); });
    node->runAction(Repeat::create(Sequence::create(DelayTime::create(0.07f), mark), 100));
    // Half a second more than the 7 s needed, so a surplus run would show up in the count.
    advance(7.5);
    ASSERT_EQ(ends.size(), 100u);
    // Times are taken relative to the first end, as the director's clock was already running. A
    // step of 4.2 frames is seen on the next whole frame: the first on frame 5, the second (8.4)
    // on frame 9, which is 4 frames later instead of 4.2. Each end may be off by such a fraction,
    // but the error must not grow with i.
    for (std::size_t i = 0; i < ends.size(); ++i) EXPECT_NEAR(ends[i] - ends.front(), 0.07 * i, frameSeconds) << i;
}

TEST_F(ActionsTest, SequenceStepsStartWhereThePreviousEndedAndCarryTheOvershoot)
{
    // The two steps move along different axes, so x shows how far the first has got and y how far
    // the second has.
    node->runAction(Sequence::create(MoveBy::create(0.1f, Vec2(60, 0)), MoveBy::create(0.1f, Vec2(0, 60))));
    frames(6);  // 0.1 s: the first step is done, the second has just begun
    EXPECT_NEAR(node->position().x, 70, 1e-3);
    EXPECT_NEAR(node->position().y, 20, 1e-3);
    frames(3);  // 0.15 s: half of the second
    EXPECT_NEAR(node->position().x, 70, 1e-3);
    EXPECT_NEAR(node->position().y, 50, 1e-3);

    // With 0.25 s frames the first step ends inside a frame; the rest of that frame goes to the second.
    Ref<Node> other = Node::create();
    scene->addChild(other);
    other->runAction(Sequence::create(MoveBy::create(0.1f, Vec2(10, 0)), MoveBy::create(1.0f, Vec2(0, 100))));
    // The first step uses 0.1 s of the frame and the second gets the other 0.15 s, which is 15 of
    // its 100 units.
    frame(0.25f);
    EXPECT_NEAR(other->position().x, 10, 1e-4);
    EXPECT_NEAR(other->position().y, 15, 1e-4);
}

TEST_F(ActionsTest, InstantActionsInASequenceFireWhenTheTimePassesThem)
{
    std::vector<std::string> calls;
    int frameNumber = 0;
    // Builds a callback that logs its label, the current frame and the rounded x. The label is
    // captured by value because the parameter is gone by the time the callback fires; the log and
    // the frame number are captured by reference so that it sees their current state.
    auto call = [&](std::string what) {
        return CallFunc::create([&, what] {
            calls.push_back(what + "@" + std::to_string(frameNumber) +
                            " x=" + std::to_string(static_cast<int>(std::lround(node->position().x))));
        });
    };
    node->runAction(Sequence::create(call("a"), MoveBy::create(0.5f, Vec2(30, 0)), call("b"), call("c"),
                                     MoveBy::create(0.5f, Vec2(30, 0)), call("d")));
    // The frame number is set before each frame, so "a@1" shows that the leading callback fires in
    // the first frame and not inside runAction, where it would log 0. The sequence ends on frame
    // 60; the ten frames after that would expose a callback firing twice.
    for (frameNumber = 1; frameNumber <= 70; ++frameNumber) frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"a@1 x=10", "b@30 x=40", "c@30 x=40", "d@60 x=70"}));

    // A whole frame can pass over several steps at once; they still run in order.
    calls.clear();
    node->runAction(Sequence::create(DelayTime::create(0.1f), call("e"), DelayTime::create(0.1f), call("f")));
    frameNumber = 71;
    // One frame of 1 s covers the whole 0.2 s sequence, so both callbacks log the same frame.
    frame(1.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"e@71 x=70", "f@71 x=70"}));
}

TEST_F(ActionsTest, RepeatOfAnInstantFiresItThatManyTimes)
{
    int calls = 0;
    node->runAction(Sequence::create(DelayTime::create(0.5f), Repeat::create(CallFunc::create([&] { ++calls; }), 3)));
    // 29 frames are just short of the 0.5 s delay. The next frame reaches it and must fire all
    // three calls at once, as instants take no time.
    frames(29);
    EXPECT_EQ(calls, 0);
    frame();
    EXPECT_EQ(calls, 3);
    frames(10);
    EXPECT_EQ(calls, 3);

    // Three toggles of a visible node leave it hidden; an even number of runs would leave it
    // visible.
    EXPECT_EQ(runToEnd(Repeat::create(ToggleVisibility::create(), 3)), 1);
    EXPECT_FALSE(node->isVisible());
    // Repeating zero times ends at once without running the child, so the 1 s move leaves no
    // trace.
    EXPECT_EQ(runToEnd(Repeat::create(MoveBy::create(1, Vec2(5, 0)), 0)), 1);
    EXPECT_EQ(node->position(), Vec2(10, 20));
}

TEST_F(ActionsTest, RepeatForeverCarriesTheOvershootOverManyRuns)
{
    int runs = 0;
    node->runAction(
        RepeatForever::create(Sequence::create(DelayTime::create(0.07f), CallFunc::create([&] { ++runs; }))));
    // 70 s divided by 0.07 s gives the 1000 runs expected below.
    advance(70);
    // 0.07 s is 4.2 frames; losing the overshoot would make each run 5 frames, 840 runs.
    EXPECT_NEAR(runs, 1000, 1);

    // A looping wobble comes back to rest exactly after every run.
    Ref<Node> wobbler = Node::create();
    scene->addChild(wobbler);
    // The four turns of 5, -5, -5 and 5 degrees cancel out over 2 s. Any error left by one run
    // would build up over the 50 runs checked here.
    wobbler->runAction(RepeatForever::create(Sequence::create(RotateBy::create(0.5f, 5), RotateBy::create(0.5f, -5),
                                                              RotateBy::create(0.5f, -5), RotateBy::create(0.5f, 5))));
    for (int i = 0; i < 50; ++i) {
        advance(2);
        EXPECT_NEAR(wobbler->rotation(), 0, 1e-3f) << "after run " << i;
    }
    EXPECT_EQ(wobbler->numberOfRunningActions(), 1);
}

TEST_F(ActionsTest, SpawnRunsChildrenTogetherAndMovesAddUp)
{
    // Three children change the position at the same time, so each must add its own movement
    // instead of writing an absolute position over the others' work.
    node->runAction(Spawn::create(MoveBy::create(1, Vec2(100, 0)), MoveBy::create(0.5f, Vec2(0, 50)),
                                  JumpBy::create(1, Vec2(), 10, 2), FadeOut::create(0.5f)));
    // Half of the long move gives x = 10 + 50. The short move is complete, so y = 20 + 50, with
    // nothing from the jump.
    advance(0.5);
    EXPECT_NEAR(node->position().x, 60, 1e-3);
    EXPECT_NEAR(node->position().y, 70, 1e-3);  // the hops are back on the ground at the half
    EXPECT_EQ(node->opacity(), 0);
    // At 0.75 s x is 10 + 75, and y is 20 + 50 plus the full hop height of 10.
    advance(0.25);  // the top of the second hop
    EXPECT_NEAR(node->position().x, 85, 1e-3);
    EXPECT_NEAR(node->position().y, 80, 1e-3);
    advance(0.25);
    EXPECT_NEAR(node->position().x, 110, 1e-4);
    EXPECT_NEAR(node->position().y, 70, 1e-4);
    EXPECT_EQ(node->numberOfRunningActions(), 0);
}

TEST_F(ActionsTest, ReverseUndoesTheAction)
{
    struct Case {
        const char* name;
        std::function<Ref<FiniteTimeAction>()> make;
    };
    // Each action runs forwards and then in reverse, and must bring back every property checked
    // below. The tint stays inside the colour range, going from (200, 100, 50) to (100, 150, 50),
    // because a channel cut off at a limit could not be restored.
    const std::vector<Case> cases = {
        {"MoveBy", [] { return MoveBy::create(0.5f, Vec2(30, -7)); }},
        {"ScaleBy", [] { return ScaleBy::create(0.5f, 2, 0.5f); }},
        {"RotateBy", [] { return RotateBy::create(0.5f, 120); }},
        {"SkewBy", [] { return SkewBy::create(0.2f, 10, -10); }},
        {"JumpBy", [] { return JumpBy::create(0.5f, Vec2(0, 20), 30, 1); }},
        {"TintBy", [] { return TintBy::create(0.5f, -100, 50, 0); }},
        {"FadeOut", [] { return FadeOut::create(0.5f); }},
        {"Blink", [] { return Blink::create(0.5f, 3); }},
        {"Show", [] { return Show::create(); }},
        {"FlipX", [] { return FlipX::create(true); }},
        {"Sequence", [] { return Sequence::create(MoveBy::create(0.5f, Vec2(5, 0)), RotateBy::create(0.2f, 30)); }},
        {"Spawn", [] { return Spawn::create(MoveBy::create(0.5f, Vec2(5, 0)), ScaleBy::create(0.2f, 3)); }},
        {"Repeat", [] { return Repeat::create(MoveBy::create(0.1f, Vec2(1, 1)), 5); }},
        {"eased", [] { return EaseBackOut::create(MoveBy::create(0.4f, Vec2(0, 9))); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ref<Sprite> sprite = Sprite::create();
        sprite->setPosition(10, 20);
        sprite->setColor({200, 100, 50});
        // Starting hidden suits two cases: the reverse of Show has to hide the sprite again, and
        // Blink has to restore the hidden state it found.
        sprite->setVisible(false);
        scene->addChild(sprite);
        Ref<FiniteTimeAction> action = c.make();
        Ref<FiniteTimeAction> back = refCast<FiniteTimeAction>(action->reverse());
        // Stops the test before a null reverse is dereferenced on the next line.
        ASSERT_TRUE(back);
        EXPECT_FLOAT_EQ(back->duration(), action->duration());
        runToEnd(Sequence::create(action, back), sprite.get());
        EXPECT_NEAR(sprite->position().x, 10, 1e-4);
        EXPECT_NEAR(sprite->position().y, 20, 1e-4);
        EXPECT_NEAR(sprite->scaleX(), 1, 1e-6);
        EXPECT_NEAR(sprite->scaleY(), 1, 1e-6);
        EXPECT_NEAR(sprite->rotation(), 0, 1e-4);
        EXPECT_NEAR(sprite->skewX(), 0, 1e-4);
        EXPECT_EQ(sprite->color(), (Color3B{200, 100, 50}));
        EXPECT_EQ(sprite->opacity(), 255);
        EXPECT_FALSE(sprite->isFlipX());
        EXPECT_FALSE(sprite->isVisible());
        sprite->removeFromParent();
    }
}

TEST_F(ActionsTest, ReverseOfASpawnPlaysItBackwards)
{
    // The shorter child ran at the start going forwards, so it runs at the end going back.
    auto spawn = Spawn::create(MoveBy::create(1, Vec2(60, 0)), MoveBy::create(0.25f, Vec2(0, 30)));
    std::vector<Vec2> forwards;
    node->runAction(spawn);
    for (int i = 0; i < 60; ++i) {
        // Recorded before stepping, so entry i is the position after i frames.
        forwards.push_back(node->position());
        frame();
    }
    node->runAction(spawn->reverse());
    for (int i = 0; i < 60; ++i) {
        frame();
        // After i + 1 frames of playing back, 59 - i frames of the forward run remain to be
        // undone, hence the mirrored index.
        EXPECT_NEAR(node->position().x, forwards[59 - i].x, 1e-3) << i;
        EXPECT_NEAR(node->position().y, forwards[59 - i].y, 1e-3) << i;
    }
}

TEST_F(ActionsTest, AbsoluteActionsHaveNoReverse)
{
    // Mostly actions with a fixed end value, which don't know where they started. ScaleBy with
    // factor 0 is here because no factor undoes it. The sequence and the ease show that one child
    // without a reverse leaves the whole composite without one.
    const std::vector<Ref<Action>> actions = {
        MoveTo::create(1, Vec2()),
        ScaleTo::create(1, 2),
        RotateTo::create(1, 90),
        SkewTo::create(1, 1, 1),
        JumpTo::create(1, Vec2(), 1, 1),
        FadeTo::create(1, 9),
        TintTo::create(1, 1, 2, 3),
        Place::create(Vec2()),
        RemoveSelf::create(),
        ScaleBy::create(1, 0),
        Sequence::create(MoveBy::create(1, Vec2()), MoveTo::create(1, Vec2())),
        EaseSineOut::create(MoveTo::create(1, Vec2())),
    };
    for (std::size_t i = 0; i < actions.size(); ++i) EXPECT_FALSE(actions[i]->reverse()) << i;
    // A chain built with a missing reverse leaves it out and still runs the rest.
    Ref<Action> missing = MoveTo::create(1, Vec2());
    // The reverse is null here, so only the 0.5 s move is left and the sequence lasts 30 frames.
    EXPECT_EQ(runToEnd(Sequence::create(MoveBy::create(0.5f, Vec2(1, 0)), missing->reverse())), 30);
}

TEST_F(ActionsTest, RotateToTurnsTheShortWayAndEndsOnTheAngleAsked)
{
    struct Case {
        float from, to, halfway;
    };
    // The halfway angle reveals the direction taken. From 10 to 350 the short way is -20, passing
    // 0; from 720 to 90 it is +90, passing 765; from -90 to 200 it is -70, passing -125. An exact
    // half turn goes in the positive direction, even when the angle asked for is -180.
    const std::vector<Case> cases = {
        {10, 350, 0}, {350, 10, 360}, {0, 7, 3.5f},   {7, -7, 0},
        {0, 180, 90}, {0, -180, 90},  {720, 90, 765}, {-90, 200, -125},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        node->setRotation(c.from);
        node->runAction(RotateTo::create(1, c.to));
        advance(0.5);
        EXPECT_NEAR(node->rotation(), c.halfway, 1e-3);
        advance(0.5);
        // The end must be the angle as given, not an equivalent: the turn from 10 to 350 moves
        // down towards -10, yet has to report 350.
        EXPECT_EQ(node->rotation(), c.to);
        EXPECT_EQ(node->numberOfRunningActions(), 0);
    }
}

TEST_F(ActionsTest, BlinkHidesInTheFirstHalfOfEachBlinkAndRestoresVisibility)
{
    // Two blinks in 0.55 s: hidden 8.25 frames, shown 8.25 frames, twice (no change falls on a
    // frame, where rounding could tip it either way); visible at the end.
    node->runAction(Blink::create(0.55f, 2));
    std::string trace;
    for (int i = 0; i < 33; ++i) {
        frame();
        trace += node->isVisible() ? '#' : '.';
    }
    // The changes fall at 8.25, 16.5 and 24.75 frames, so frames 1 to 8 and 17 to 24 are hidden.
    // The last shown stretch has nine marks because it includes the final frame, 33.
    EXPECT_EQ(trace, "........########........#########");
    EXPECT_EQ(node->numberOfRunningActions(), 0);

    // Stopped while hidden: visible again. A hidden node that blinks ends hidden.
    node->runAction(RepeatForever::create(Blink::create(0.25f, 1)));
    // Each blink hides the node for 7.5 frames, so after 3 it is certainly hidden.
    frames(3);
    EXPECT_FALSE(node->isVisible());
    node->stopAllActions();
    EXPECT_TRUE(node->isVisible());
    node->setVisible(false);
    node->runAction(Blink::create(0.5f, 2));
    // Frame 10 lies in the shown half of the first blink, between 7.5 and 15 frames, so the node
    // is visible although it started hidden. The 20 frames after it reach the end of the action.
    frames(10);
    EXPECT_TRUE(node->isVisible());
    frames(20);
    EXPECT_FALSE(node->isVisible());
}

TEST_F(ActionsTest, FadesAndTintsStayInRangeAndFadeInStartsFromClear)
{
    node->runAction(FadeIn::create(1));  // the node is opaque already; the fade still shows
    frame();
    // One sixtieth of 255 is 4.25, stored as 4. A fade starting from the current opacity would
    // still read 255 here.
    EXPECT_EQ(node->opacity(), 4);
    advance(0.5);
    // After 31 frames the value is about 131.75; the tolerance allows for either rounding.
    EXPECT_NEAR(node->opacity(), 131, 1);
    node->stopAllActions();

    node->setOpacity(200);
    node->runAction(FadeTo::create(1, 100));
    advance(0.5);
    EXPECT_EQ(node->opacity(), 150);
    node->stopAllActions();

    // An overshooting fade is held at clear; it never wraps round to opaque.
    node->runAction(EaseElasticOut::create(FadeOut::create(1)));
    // Skips the initial drop; the easing then swings around its end value for the remaining 48
    // frames, where wrapping below 0 would show up as a large opacity.
    advance(0.2);
    for (int i = 0; i < 48; ++i) {
        frame();
        EXPECT_LE(node->opacity(), 40) << i;
    }
    EXPECT_EQ(node->opacity(), 0);

    // Tints add up per channel and stop at the ends of the range.
    node->setColor(colors::white);
    auto tint = TintBy::create(1, 0, 200, -300);
    runToEnd(tint);
    // Green would reach 455 and blue -45, so they are held at 255 and 0.
    EXPECT_EQ(node->color(), (Color3B{255, 255, 0}));
    runToEnd(tint->reverse());
    // The reverse subtracts 200 from the held 255 and adds 300 to the held 0. What was cut off
    // going forwards is lost, so the result is not white again.
    EXPECT_EQ(node->color(), (Color3B{255, 55, 255}));
}

TEST_F(ActionsTest, JumpHopsAboveThePathAndLandsOnIt)
{
    // Two hops in 1 s take 0.5 s each, so the peaks are at 0.25 s and 0.75 s.
    node->runAction(JumpBy::create(1, Vec2(100, 0), 50, 2));
    advance(0.25);
    EXPECT_NEAR(node->position().x, 35, 1e-3);
    EXPECT_NEAR(node->position().y, 70, 1e-3);  // top of the first hop
    advance(0.25);
    EXPECT_NEAR(node->position().y, 20, 1e-3);  // down between the hops
    advance(0.5);
    EXPECT_EQ(node->position(), Vec2(110, 20));
}

TEST_F(ActionsTest, InstantActionsOnSprites)
{
    Ref<Sprite> sprite = Sprite::create();
    scene->addChild(sprite);
    runToEnd(Sequence::create(FlipX::create(true), FlipY::create(true), Hide::create()), sprite.get());
    EXPECT_TRUE(sprite->isFlipX());
    EXPECT_TRUE(sprite->isFlipY());
    EXPECT_FALSE(sprite->isVisible());
    runToEnd(Sequence::create(FlipY::create(false), ToggleVisibility::create()), sprite.get());
    EXPECT_TRUE(sprite->isFlipX());
    EXPECT_FALSE(sprite->isFlipY());
    EXPECT_TRUE(sprite->isVisible());

    // Flipping something that is not a sprite is a no-op with a log line.
    takeLogLines();
    EXPECT_EQ(runToEnd(FlipX::create(true)), 1);
    std::vector<std::string> lines = takeLogLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("not a Sprite"), std::string::npos);

    Node* seen = nullptr;
    // This kind of callback receives the node the action runs on.
    runToEnd(CallFuncN::create([&](Node* n) { seen = n; }));
    EXPECT_EQ(seen, node.get());
}

TEST_F(ActionsTest, RemoveSelfTakesTheNodeOutAndStopsItsActions)
{
    Ref<Node> keep = Node::create();
    scene->addChild(keep);
    // An endless second action: the count of 0 below is reached only if the removal also stops
    // actions other than the one that caused it.
    keep->runAction(RepeatForever::create(RotateBy::create(1, 90)));
    keep->runAction(Sequence::create(DelayTime::create(0.5f), RemoveSelf::create()));
    advance(0.5);
    EXPECT_EQ(keep->parent(), nullptr);
    EXPECT_EQ(keep->numberOfRunningActions(), 0);

    Ref<Node> stays = Node::create();
    scene->addChild(stays);
    // With false the node leaves the scene but keeps its actions, so the move after the removal is
    // still pending.
    stays->runAction(Sequence::create(RemoveSelf::create(false), MoveBy::create(0.5f, Vec2(10, 0))));
    frame();
    EXPECT_EQ(stays->parent(), nullptr);
    EXPECT_EQ(stays->numberOfRunningActions(), 1);  // it carries on, paused, until added again
    scene->addChild(stays);
    advance(0.5);
    EXPECT_EQ(stays->position(), Vec2(10, 0));
}

// The callbacks below end the target's actions or the target itself in the middle of a step;
// run under the address sanitiser these catch any use of freed actions or nodes.
TEST_F(ActionsTest, ACallbackMayStopOrDestroyItsTargetMidStep)
{
    // Counts calls of the step placed behind the cut. It must stay 0, because nothing after the
    // cut may run once the actions have been stopped or the node removed.
    int after = 0;
    auto later = CallFunc::create([&] { ++after; });

    struct Case {
        const char* name;
        // Builds the composite around the two callbacks: cut ends things part way through, and
        // later sits behind it.
        std::function<Ref<Action>(Ref<Action> cut, Ref<FiniteTimeAction> later)> wrap;
    };
    const std::vector<Case> shapes = {
        {"sequence",
         [](Ref<Action> cut, Ref<FiniteTimeAction> l) {
             return Sequence::create(MoveBy::create(0.1f, Vec2(1, 0)), cut, l, MoveBy::create(0.1f, Vec2(1, 0)));
         }},
        {"spawn in a sequence",
         [](Ref<Action> cut, Ref<FiniteTimeAction> l) {
             return Sequence::create(
                 Spawn::create(DelayTime::create(0.1f), Sequence::create(DelayTime::create(0.05f), cut)), l);
         }},
        {"repeat",
         [](Ref<Action> cut, Ref<FiniteTimeAction> l) {
             return Repeat::create(Sequence::create(DelayTime::create(0.05f), cut, l), 5);
         }},
        {"repeat forever",
         [](Ref<Action> cut, Ref<FiniteTimeAction> l) {
             return RepeatForever::create(Sequence::create(DelayTime::create(0.05f), cut, l));
         }},
        {"eased",
         [](Ref<Action> cut, Ref<FiniteTimeAction> l) {
             return EaseSineOut::create(Sequence::create(DelayTime::create(0.05f), cut, l));
         }},
    };
    struct Cut {
        const char* name;
        std::function<void(Node*)> run;
        // True when the callback takes the node out of the scene. The test then gives up its own
        // reference, so the node dies while its action is still being stepped.
        bool destroys;
        // True when the callback also starts a new action, which must survive the stopping of the
        // old ones.
        bool startsAnother = false;
    };
    const std::vector<Cut> cuts = {
        {"stop all actions", [](Node* n) { n->stopAllActions(); }, false},
        {"remove with cleanup", [](Node* n) { n->removeFromParent(true); }, true},
        {"remove without cleanup", [](Node* n) { n->removeFromParent(false); }, true},
        {"stop all and start another",
         [](Node* n) {
             n->stopAllActions();
             n->runAction(MoveTo::create(0.1f, Vec2(-5, -5)));
         },
         false, true},
    };
    for (const Case& shape : shapes)
        for (const Cut& cut : cuts) {
            SCOPED_TRACE(testing::Message() << shape.name << ", " << cut.name);
            after = 0;
            const std::size_t nodesBefore = scene->children().size();
            Ref<Node> target = Node::create();
            // Used after the frames only when the node was not destroyed; otherwise it dangles.
            Node* raw = target.get();
            scene->addChild(target);
            raw->runAction(shape.wrap(CallFuncN::create(cut.run), refCast<FiniteTimeAction>(later->clone())));
            // Only the scene holds the node now: removing it from the scene destroys it.
            if (cut.destroys) target.reset();
            // 0.5 s is longer than any finite shape here; the longest, five runs of 0.05 s, takes
            // 0.25 s. A surviving action would therefore have reached the later step.
            frames(30);
            EXPECT_EQ(after, 0);
            EXPECT_EQ(scene->children().size(), nodesBefore + (cut.destroys ? 0 : 1));
            if (cut.startsAnother) {
                EXPECT_EQ(raw->position(), Vec2(-5, -5)) << "the action started by the callback runs";
            }
            // Returns the scene to its former child count before the next combination.
            if (!cut.destroys) raw->removeFromParent();
        }
}

TEST_F(ActionsTest, ACloneRunsOnAnotherNodeFromItsStart)
{
    auto original = Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)), ScaleTo::create(0.5f, 2));
    node->runAction(original);
    // The original is now in its second step, so a clone that copied the progress would start
    // scaling at once.
    advance(0.6);
    Ref<Node> other = Node::create();
    scene->addChild(other);
    Ref<Action> copy = original->clone();
    EXPECT_FLOAT_EQ(refCast<FiniteTimeAction>(copy)->duration(), 1.0f);
    other->runAction(copy);
    // The original reaches its end at 1.0 s while the clone is 0.4 s into its own first step: 0.8
    // of 10 units, with the scale untouched.
    advance(0.4);
    EXPECT_EQ(node->position(), Vec2(20, 20));
    EXPECT_EQ(node->scale(), 2);
    EXPECT_NEAR(other->position().x, 8, 1e-3);
    EXPECT_EQ(other->scale(), 1);
    advance(0.6);
    EXPECT_EQ(other->position(), Vec2(10, 0));
    EXPECT_EQ(other->scale(), 2);
}

TEST_F(ActionsTest, ActionsOfANodeOutsideTheRunningSceneWaitUntilItEnters)
{
    Ref<Node> loose = Node::create();
    loose->runAction(MoveBy::create(1, Vec2(10, 0)));
    // Twice the length of the move. None of this time may count, so after entering the scene the
    // node needs 0.5 s to cover the first half.
    advance(2);
    EXPECT_EQ(loose->position(), Vec2(0, 0));
    scene->addChild(loose);
    advance(0.5);
    EXPECT_NEAR(loose->position().x, 5, 1e-3);
}
