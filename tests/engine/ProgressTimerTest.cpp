/*
 * Checks a progress bar in three steps: which rectangle of its picture a percentage shows, what
 * quad that rectangle becomes when drawn, and how actions move the percentage over time. The first
 * two need no scene, since they ask the bar directly or visit it with a local renderer. The
 * actions need a running scene, because they advance with the director's frames.
 */
#include <gtest/gtest.h>

#include <limits>

#include "EngineFixture.h"
#include "RecordingRenderer.h"
#include "engine/ProgressFromTo.h"
#include "engine/ProgressTimer.h"
#include "engine/ProgressTo.h"
#include "engine/Scene.h"

using namespace engine;

class ProgressTimerTest : public testsupport::EngineFixture {
protected:
    // A bar over a 100 x 50 picture.
    Ref<ProgressTimer> makeBar()
    {
        Image image;
        // Four bytes for each pixel, all 255: an opaque white picture.
        image.assign(100, 50, std::vector<uint8_t>(100 * 50 * 4, 255));
        Ref<Sprite> sprite = Sprite::createWithTexture(Texture2D::createWithImage(std::move(image)));
        return ProgressTimer::create(sprite);
    }
};

TEST_F(ProgressTimerTest, TheBarGrowsFromTheMidpointAlongTheChangeRate)
{
    struct Case {
        Vec2 midpoint, rate;
        float percent;
        Rect shown;
    };
    // An axis with rate 0 keeps its full length, and one with rate 1 shrinks to the percentage.
    // The midpoint shares out the hidden rest: at 25 percent of height 50, 12.5 is shown and 37.5
    // hidden, so midpoint y = 1 puts the origin at 37.5 and y = 0 leaves it at 0. Not-a-number
    // counts as 0 percent.
    const Case cases[] = {
        {{0, 1}, {0, 1}, 100, {0, 0, 100, 50}},
        {{0, 1}, {0, 1}, 25, {0, 37.5f, 100, 12.5f}},  // vertical, anchored at the top
        {{0, 0}, {0, 1}, 25, {0, 0, 100, 12.5f}},      // vertical, from the bottom
        {{0, 0}, {1, 0}, 40, {0, 0, 40, 50}},          // left to right
        {{1, 0}, {1, 0}, 40, {60, 0, 40, 50}},         // right to left
        {{0.5f, 0.5f}, {1, 1}, 50, {25, 12.5f, 50, 25}},
        {{0, 0}, {1, 0}, 150, {0, 0, 100, 50}},  // held to 100
        {{0, 0}, {1, 0}, -5, {0, 0, 0, 50}},     // held to 0
        {{0, 0}, {1, 0}, std::numeric_limits<float>::quiet_NaN(), {0, 0, 0, 50}},
    };
    Ref<ProgressTimer> bar = makeBar();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->contentSize(), Size(100, 50));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.midpoint.x << "," << c.midpoint.y << " rate " << c.rate.x << ","
                                        << c.rate.y << " " << c.percent << "%");
        // One bar serves for all cases, so each sets all three values and inherits nothing from
        // the one before.
        bar->setMidpoint(c.midpoint);
        bar->setBarChangeRate(c.rate);
        bar->setPercentage(c.percent);
        Rect r = bar->shownRect();
        EXPECT_NEAR(r.origin.x, c.shown.origin.x, 1e-4);
        EXPECT_NEAR(r.origin.y, c.shown.origin.y, 1e-4);
        EXPECT_NEAR(r.size.width, c.shown.size.width, 1e-4);
        EXPECT_NEAR(r.size.height, c.shown.size.height, 1e-4);
    }
    EXPECT_EQ(ProgressTimer::create(nullptr), nullptr);
}

TEST_F(ProgressTimerTest, DrawsTheShownPartOfTheTextureInTheSpritesColour)
{
    testsupport::RecordingRenderer renderer;
    Ref<ProgressTimer> bar = makeBar();
    bar->sprite()->setColor({255, 0, 0});
    bar->setMidpoint({0, 1});
    bar->setBarChangeRate({0, 1});
    bar->setPercentage(25);
    bar->setPosition(200, 100);  // anchor in the middle: covers (150, 75) to (250, 125)

    renderer.beginFrame({1280, 768}, {1280, 768}, {});
    bar->visit(renderer, VisitState());
    renderer.endFrame();
    ASSERT_EQ(renderer.batches.size(), 1u);
    const Quad& q = renderer.batches[0].quads.at(0);
    EXPECT_EQ(renderer.batches[0].texture, bar->sprite()->texture());
    // The top quarter of the picture, at the top quarter of the node.
    EXPECT_FLOAT_EQ(q.bottomLeft.x, 150);
    EXPECT_FLOAT_EQ(q.bottomLeft.y, 112.5f);
    EXPECT_FLOAT_EQ(q.topRight.x, 250);
    EXPECT_FLOAT_EQ(q.topRight.y, 125);
    // Texture v grows downwards from the top of the picture while y grows upwards, so the shown
    // top quarter runs from v = 0 at y = 125 to 0.25 at 112.5.
    EXPECT_FLOAT_EQ(q.topLeft.v, 0);
    EXPECT_FLOAT_EQ(q.bottomLeft.v, 0.25f);
    EXPECT_FLOAT_EQ(q.bottomLeft.u, 0);
    EXPECT_FLOAT_EQ(q.bottomRight.u, 1);
    EXPECT_EQ(q.topLeft.color, (Color4B{255, 0, 0, 255}));

    bar->setPercentage(0);
    renderer.beginFrame({1280, 768}, {1280, 768}, {});
    bar->visit(renderer, VisitState());
    renderer.endFrame();
    // At 0 percent no batch is sent at all, not even one with an empty quad.
    EXPECT_TRUE(renderer.batches.empty());
}

TEST_F(ProgressTimerTest, ProgressActionsMoveThePercentageOverTheirDuration)
{
    Ref<Scene> scene = Scene::create();
    director().runWithScene(scene);
    Ref<ProgressTimer> bar = makeBar();
    scene->addChild(bar);

    bar->runAction(ProgressFromTo::create(3, 100, 0));
    advance(1.5);
    // Half of the 3 seconds have passed; the margin allows for time moving in whole frames.
    EXPECT_NEAR(bar->percentage(), 50, 0.6);
    advance(1.5);
    EXPECT_FLOAT_EQ(bar->percentage(), 0);
    EXPECT_EQ(bar->numberOfRunningActions(), 0);

    // ProgressTo starts from wherever the bar is when it starts.
    bar->setPercentage(20);
    bar->runAction(ProgressTo::create(2, 80));
    advance(1);
    // Half-way from 20 to 80 is 50.
    EXPECT_NEAR(bar->percentage(), 50, 0.6);
    advance(1);
    EXPECT_FLOAT_EQ(bar->percentage(), 80);

    Ref<Action> back = ProgressFromTo::create(1, 10, 90)->reverse();
    ASSERT_TRUE(back);
    bar->runAction(back);
    frame();
    // Reversed, it runs from 90 to 10, and it starts at its own 90 although the bar stood at 80.
    EXPECT_NEAR(bar->percentage(), 90, 2);
    advance(1);
    EXPECT_FLOAT_EQ(bar->percentage(), 10);

    // Only a temporary held the action that was cloned, so the copy has to work by itself.
    Ref<Action> copy = ProgressTo::create(0.5f, 30)->clone();
    bar->runAction(copy);
    advance(0.5);
    EXPECT_FLOAT_EQ(bar->percentage(), 30);
}
