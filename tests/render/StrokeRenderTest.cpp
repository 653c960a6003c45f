/*
 * Checks the outline that BaseScene makes for a label by drawing both together and comparing the
 * frame with a reference picture.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "RenderHarness.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/RenderTexture.h"
#include "engine/Scene.h"
#include "floors/BaseScene.h"

using namespace engine;
using testsupport::RenderHarness;

namespace {

class StrokeRenderTest : public testsupport::RenderFixture {};

}  // namespace

// A red outline, 3 points wide, behind a black letter, as the eye check outlines its letters.
TEST_F(StrokeRenderTest, OutlineSurroundsTheLetter)
{
    Ref<Scene> scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B{230, 230, 230, 255}));
    Ref<Label> letter = Label::create("E", "Arial", 56);
    letter->setColor({0, 0, 0});
    letter->setPosition(64, 48);
    Ref<BaseScene> screen = BaseScene::create();
    // The letter is coloured and placed first: the test never positions the stroke itself, so its
    // place has to come from the letter.
    Ref<RenderTexture> stroke = screen->createStroke(*letter, 3, Color3B{255, 0, 0}, 200);
    ASSERT_TRUE(stroke);
    // Added before the letter so that the letter covers the middle and only the rim of the stroke
    // shows.
    scene->addChild(stroke);
    scene->addChild(letter);
    director().runWithScene(scene);
    EXPECT_TRUE(RenderHarness::matchesReference(RenderHarness::drawFrames(), "stroke_outline"));
}
