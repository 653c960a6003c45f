/*
 * Freezes scene transitions at chosen moments and compares the frame with a reference picture.
 * Each case wraps an incoming scene in a transition, which replaces a running scene of another
 * colour with its sprite elsewhere, so the two cannot be confused. One time step then brings the
 * transition to the wanted progress.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "RenderFixture.h"
#include "engine/LayerColor.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Transition.h"

using namespace engine;
using testsupport::RenderHarness;

namespace {

Ref<Scene> sceneOf(Color4B background, Vec2 spriteAt)
{
    Ref<Scene> scene = Scene::create();
    scene->addChild(LayerColor::create(background));
    Ref<Sprite> sprite = Sprite::create(RenderHarness::picture("quadrants.png"));
    sprite->setPosition(spriteAt);
    scene->addChild(sprite);
    return scene;
}

struct TransitionCase {
    const char* name;
    std::function<Ref<TransitionScene>(const Ref<Scene>& incoming)> make;
    // From 0 to 1. The transitions last one second, so this is also the time step in seconds that
    // reaches it.
    float progress;
};

Ref<TransitionScene> fadeThroughWhite(const Ref<Scene>& in) { return TransitionFade::create(1, in, {255, 255, 255}); }
Ref<TransitionScene> rotoZoom(const Ref<Scene>& in) { return TransitionRotoZoom::create(1, in); }

// The midpoint divides leaving from arriving: progress 0.3 is 0.6 of the first half, which leaves
// the old scene at scale 0.4.
const TransitionCase transitionCases[] = {
    // Old scene half into white; all white at the midpoint; the new one half out of it.
    {"fade_quarter", fadeThroughWhite, 0.25f},
    {"fade_midpoint", fadeThroughWhite, 0.5f},
    {"fade_three_quarters", fadeThroughWhite, 0.75f},
    // Old scene spun and shrunk to 0.4; gone at the midpoint; the new one growing back.
    {"rotozoom_three_tenths", rotoZoom, 0.3f},
    {"rotozoom_midpoint", rotoZoom, 0.5f},
    {"rotozoom_four_fifths", rotoZoom, 0.8f},
};

// Test names show the case, not its bytes.
void PrintTo(const TransitionCase& c, std::ostream* out) { *out << c.name; }

class TransitionRenderTest : public testsupport::RenderFixture, public testing::WithParamInterface<TransitionCase> {};

}  // namespace

TEST_P(TransitionRenderTest, MatchesReference)
{
    director().runWithScene(sceneOf({200, 60, 40, 255}, {40, 60}));
    // Loops of zero length let scene changes happen without using up any of the transition's time.
    director().mainLoop(0);
    Ref<Scene> incoming = sceneOf({40, 70, 160, 255}, {88, 36});
    director().replaceScene(GetParam().make(incoming));
    director().mainLoop(0);  // the transition takes over
    // Fatal on failure, because the cast below is valid only while a transition is the running
    // scene.
    ASSERT_TRUE(director().runningScene()->isTransition());
    Image frame = RenderHarness::drawFrames(1, GetParam().progress);
    auto* transition = static_cast<TransitionScene*>(director().runningScene());
    // Checked before the picture, so that a wrong moment is reported as such and not as a drawing
    // difference.
    ASSERT_FLOAT_EQ(transition->progress(), GetParam().progress);
    EXPECT_TRUE(RenderHarness::matchesReference(frame, GetParam().name));
}

INSTANTIATE_TEST_SUITE_P(Transitions, TransitionRenderTest, testing::ValuesIn(transitionCases),
                         [](const testing::TestParamInfo<TransitionCase>& info) {
                             return std::string(info.param.name);
                         });
