/*
 * Runs timers, per-frame updates and actions on nodes of a live scene and checks at which game
 * time their callbacks fire. The fixture puts one child node into a running scene; a test
 * schedules callbacks, steps the director by frames or seconds, and compares what the callbacks
 * recorded with the times that were due. Because callbacks run only when a frame does, a firing
 * may come up to one frame after its due time, and the checks allow for that.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/Actions.h"
#include "engine/Scene.h"

using namespace engine;

namespace {

// The tolerance for a due time that falls between two frames: the timer is seen at the next frame,
// at most about 0.0167 s late.
constexpr double frameSeconds = 1.0 / 60.0;

}  // namespace

class SchedulerTest : public testsupport::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        scene = Scene::create();
        // The scene has to be running before the node joins it, since timers of nodes outside the
        // running scene stand still.
        director().runWithScene(scene);
        node = Node::create();
        scene->addChild(node);
    }

    void TearDown() override
    {
        node.reset();
        scene.reset();
        EngineFixture::TearDown();
    }

    // A callback that records the game time of each call.
    std::function<void(float)> recorder(std::vector<double>& times)
    {
        // The callback keeps a reference to `times`, so the vector must outlive the last frame in
        // which the timer can still fire.
        return [this, &times](float) { times.push_back(director().totalTime()); };
    }

    void frames(int count)
    {
        for (int i = 0; i < count; ++i) frame();
    }

    Ref<Scene> scene;
    Ref<Node> node;
};

TEST_F(SchedulerTest, TimersFireAtTheirTimesWithinOneFrame)
{
    struct Case {
        const char* name;
        float interval;
        // Counts the firings after the first: 2 repeats give three firings, 19 give twenty.
        unsigned repeat;
        // Stands in for the first interval instead of adding to it: a delay of 2 with an interval
        // of 1 fires at 2, 3, 4. Zero means the first firing comes after one interval.
        float delay;
        double runSeconds;
        std::vector<double> expected;
    };
    const std::vector<Case> cases = {
        {"15 s forever", 15, Node::repeatForever, 0, 46, {15, 30, 45}},
        {"0.5 s, 2 repeats", 0.5f, 2, 0, 5, {0.5, 1.0, 1.5}},
        {"1 s after a 2 s delay", 1, Node::repeatForever, 2, 4.5, {2, 3, 4}},
        {"0.7 s, no drift over 20", 0.7f, 19, 0, 20, {0.7, 1.4, 2.1, 2.8, 3.5,  4.2,  4.9,  5.6,  6.3,  7.0,
                                                      7.7, 8.4, 9.1, 9.8, 10.5, 11.2, 11.9, 12.6, 13.3, 14.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<double> times;
        // The cases share one clock that keeps running, so times are compared relative to the
        // start of their own case.
        double start = director().totalTime();
        node->schedule("timer", recorder(times), c.interval, c.repeat, c.delay);
        advance(c.runSeconds);
        // The endless timers would otherwise run on into the next case and write to a vector that
        // is gone.
        node->unschedule("timer");
        ASSERT_EQ(times.size(), c.expected.size());
        for (std::size_t i = 0; i < times.size(); ++i) {
            // Never early, apart from rounding, and less than a frame late. The bound is the same
            // for the last firing as for the first, so lateness must not add up: the twentieth 0.7
            // s firing is still held to 14.0 s.
            EXPECT_GE(times[i] - start, c.expected[i] - 1e-6) << i;
            EXPECT_LT(times[i] - start, c.expected[i] + frameSeconds) << i;
        }
    }
}

TEST_F(SchedulerTest, ATimerShorterThanAFrameFiresAsOftenAsItFellDue)
{
    // Ten firings of 0.01 s take 0.1 s (6 frames), not ten frames.
    std::vector<double> times;
    node->schedule("fast", recorder(times), 0.01f, 9);
    frames(6);
    EXPECT_EQ(times.size(), 10u);
    // More frames show that the timer has ended after its ten firings and does not merely lag.
    frames(10);
    EXPECT_EQ(times.size(), 10u);
    EXPECT_FALSE(node->isScheduled("fast"));
}

TEST_F(SchedulerTest, OneShotTimersFireOnce)
{
    std::vector<double> later, next;
    node->scheduleOnce("later", recorder(later), 2.5f);
    node->scheduleOnce("next", recorder(next), 0);
    frame();
    EXPECT_EQ(next.size(), 1u);
    EXPECT_TRUE(node->isScheduled("later"));
    // Runs past 5.0 s, where a timer of 2.5 s that repeated would fire a second time.
    advance(5);
    ASSERT_EQ(later.size(), 1u);
    EXPECT_NEAR(later[0], 2.5, frameSeconds);
    EXPECT_EQ(next.size(), 1u);
    EXPECT_FALSE(node->isScheduled("later"));
    EXPECT_FALSE(node->isScheduled("next"));
}

// An action's call-back runs among the frame's updates; the timer it starts counts from that
// frame on, and so fires a full delay later, not a frame early.
TEST_F(SchedulerTest, ATimerStartedByAnActionFiresItsFullDelayLater)
{
    std::vector<double> fired;
    double startedAt = -1;
    node->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] {
                                         startedAt = director().totalTime();
                                         node->scheduleOnce("later", recorder(fired), 1.0f);
                                     })));
    advance(2);
    ASSERT_EQ(fired.size(), 1u);
    // One second is a whole number of frames, so the tolerance can be far below a frame: firing
    // one frame early would be off by 0.0167.
    EXPECT_NEAR(fired[0] - startedAt, 1.0, 1e-6);
}

TEST_F(SchedulerTest, SchedulingAKeyAgainReplacesItsTimer)
{
    std::vector<double> first, second;
    node->schedule("key", recorder(first), 1);
    advance(1.5);
    node->schedule("key", recorder(second), 2);
    // The first timer fired at 1 and was replaced at 1.5; the new one counts from there and is due
    // at 3.5 and 5.5, the latter at the very end of this run.
    advance(4);
    EXPECT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 2u);
    EXPECT_NEAR(second[0], 3.5, frameSeconds);
}

TEST_F(SchedulerTest, CancelAllStopsTimersUpdatesAndActions)
{
    struct Counter : Node {
        int updates = 0;
        void update(float) override { ++updates; }
    };
    Ref<Counter> counter(new Counter());
    scene->addChild(counter);
    std::vector<double> a, b;
    counter->schedule("a", recorder(a), 0.5f);
    counter->schedule("b", recorder(b), 0);
    counter->scheduleUpdate();
    counter->runAction(MoveBy::create(10, Vec2(100, 0)));
    // Thirty frames are 0.5 s, just enough for one firing of "a", while the zero interval of "b"
    // fires in each frame.
    frames(30);
    EXPECT_EQ(counter->updates, 30);
    EXPECT_EQ(b.size(), 30u);
    EXPECT_EQ(a.size(), 1u);

    counter->unscheduleAllSelectors();
    frames(60);
    EXPECT_EQ(counter->updates, 30);
    EXPECT_EQ(a.size(), 1u);
    EXPECT_EQ(b.size(), 30u);
    EXPECT_EQ(counter->numberOfRunningActions(), 1);  // actions are not timers

    // Removal with clean-up ends both; without it they only wait.
    counter->schedule("a", recorder(a), 0.5f);
    counter->removeFromParent(false);
    advance(2);
    EXPECT_EQ(a.size(), 1u);
    EXPECT_TRUE(counter->isScheduled("a"));
    scene->addChild(counter);
    // The two seconds outside the scene did not count, so "a" needs its 0.5 s from here and fires
    // once.
    advance(0.5);
    EXPECT_EQ(a.size(), 2u);
    counter->removeFromParent(true);
    EXPECT_FALSE(counter->isScheduled("a"));
    EXPECT_EQ(counter->numberOfRunningActions(), 0);
}

TEST_F(SchedulerTest, ACallbackMayCancelOrReplaceItsOwnTimer)
{
    int calls = 0;
    node->schedule(
        "self",
        [&](float) {
            if (++calls == 3) node->unschedule("self");
        },
        0.1f);
    std::vector<double> replaced;
    // The callback replaces the timer it is running from. That happens at 0.5 s, so the new timer
    // fires at 1.5 and 2.5, twice within the 3 s.
    node->schedule(
        "swap", [&](float) { node->schedule("swap", recorder(replaced), 1); }, 0.5f);
    Node* raw = node.get();
    Ref<Node> doomed = Node::create();
    scene->addChild(doomed);
    // A raw pointer, because a Ref captured by the node's own timer would keep the node alive
    // through itself.
    Node* doomedNode = doomed.get();
    doomed->schedule(
        "end", [doomedNode](float) { doomedNode->removeFromParent(); }, 0.2f);
    doomed.reset();  // the scene holds it; its own callback removes and so destroys it
    advance(3);
    EXPECT_EQ(calls, 3);
    ASSERT_EQ(replaced.size(), 2u);
    EXPECT_NEAR(replaced[0], 1.5, frameSeconds);
    EXPECT_EQ(scene->children().size(), 1u);
    EXPECT_EQ(scene->children()[0].get(), raw);
}

TEST_F(SchedulerTest, DirectorPauseStopsGameTimeButFramesStillRun)
{
    std::vector<double> times;
    node->schedule("patients", recorder(times), 15);
    node->runAction(MoveBy::create(10, Vec2(100, 0)));
    advance(5);
    // The move covers 100 points in 10 s, about 0.17 points a frame, so 0.2 allows one frame of
    // difference.
    ASSERT_NEAR(node->position().x, 50, 0.2);

    director().pause();
    uint64_t framesBefore = director().frameCount();
    double timeBefore = director().totalTime();
    // The 30 s are twice the timer's interval, so any leak of time into the paused game would fire
    // it.
    frames(60 * 30);  // half a minute of frames in the background
    EXPECT_EQ(director().frameCount(), framesBefore + 60 * 30);
    EXPECT_EQ(director().totalTime(), timeBefore);
    EXPECT_NEAR(node->position().x, 50, 0.2);
    EXPECT_TRUE(times.empty());

    director().resume();
    // Game time is now 10 s: the move is complete, the 15 s timer still has 5 s to go.
    advance(5);
    EXPECT_EQ(node->position(), Vec2(100, 0));
    EXPECT_TRUE(times.empty());
    advance(5);
    ASSERT_EQ(times.size(), 1u);
    EXPECT_NEAR(times[0], 15, frameSeconds);
}

TEST_F(SchedulerTest, NodesOutsideTheRunningSceneKeepTheirTimersPaused)
{
    Ref<Node> loose = Node::create();
    std::vector<double> times;
    loose->schedule("t", recorder(times), 1);
    advance(3);
    EXPECT_TRUE(times.empty());
    scene->addChild(loose);
    advance(1);
    ASSERT_EQ(times.size(), 1u);
    // Three seconds passed outside the scene without counting, then one inside it.
    EXPECT_NEAR(times[0], 4, frameSeconds);
}

TEST_F(SchedulerTest, ManyTargetsKeepTheirOrderAndPausesAsOthersAreRemoved)
{
    // Every third node loses its timer and actions, every third leaves the scene (paused), the
    // rest run on: the survivors still fire in the order they were scheduled, the paused wait.
    constexpr int count = 90;
    std::vector<Ref<Node>> nodes;
    std::vector<int> fired;
    for (int i = 0; i < count; ++i) {
        Ref<Node> n = Node::create();
        scene->addChild(n);
        n->schedule(
            "t", [&fired, i](float) { fired.push_back(i); }, 0);
        n->runAction(MoveBy::create(10, Vec2(60, 0)));
        nodes.push_back(n);
    }
    // Of each three nodes the first is cancelled, the second taken out and the third left alone;
    // `i + 1` stays in range because 90 divides by 3.
    for (int i = 0; i < count; i += 3) {
        nodes[i]->unscheduleAllSelectors();
        nodes[i]->stopAllActions();
        nodes[i + 1]->removeFromParent(false);  // out of the scene: paused, not cleaned up
    }
    frame();
    std::vector<int> expected;
    for (int i = 2; i < count; i += 3) expected.push_back(i);
    EXPECT_EQ(fired, expected);
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(nodes[i]->isScheduled("t"), i % 3 != 0);
        EXPECT_EQ(nodes[i]->numberOfRunningActions(), i % 3 == 0 ? 0 : 1);
        EXPECT_EQ(nodes[i]->position().x > 0, i % 3 == 2);
    }

    // Once the scene is replaced its nodes wait (they may come back), and destroying them
    // leaves nothing behind.
    director().replaceScene(Scene::create());
    // This frame lets the replacement take hold; what fires in it is cleared and not counted.
    frame();
    fired.clear();
    frames(2);
    EXPECT_TRUE(fired.empty());
    nodes.clear();
    scene.reset();
    node.reset();
    frames(2);
    EXPECT_TRUE(fired.empty());
}

TEST_F(SchedulerTest, ACancelledTimerReleasesWhatItHeldEvenWhenThatUnschedulesMore)
{
    // The timer holds the last reference to a node with timers of its own: cancelling it
    // destroys that node, which unschedules itself on the way out.
    struct Held : Node {
        bool* gone = nullptr;
        ~Held() override { *gone = true; }
    };
    bool gone = false;
    Ref<Held> held(new Held());
    held->gone = &gone;
    held->schedule(
        "own", [](float) {}, 0.1f);
    node->schedule(
        "holder", [held](float) {}, 1);
    held.reset();
    EXPECT_FALSE(gone);
    // The held node's destructor runs inside this call, so the scheduler is entered again while it
    // is still removing a timer.
    node->unschedule("holder");
    EXPECT_TRUE(gone);
    EXPECT_FALSE(node->isScheduled("holder"));
    // Long enough for the destroyed node's 0.1 s timer to come due, had an entry for it stayed
    // behind.
    advance(1);
}
