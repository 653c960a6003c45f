#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "RenderHarness.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Touch.h"
#include "minigames/BoneScene.h"
#include "minigames/EyeCheckupScene.h"
#include "minigames/EyeDropScene.h"
#include "minigames/InjectionScene.h"
#include "state/GameManager.h"
#include "state/SoundManager.h"

using testsupport::RenderHarness;

namespace {

// The mini-games mid-play, drawn by the GLES2 renderer at half the pictures' size.
class MiniGameRenderTest : public testsupport::RenderFixture {
protected:
    engine::Size frameSize() const override { return {640, 384}; }
    void SetUp() override
    {
        RenderFixture::SetUp();
        if (IsSkipped()) return;
        engine::setLogToStderr(false);
        director().setContentScaleFactor(768.0f / frameSize().height);
        GameManager::resetForTests();
        SoundManager::resetForTests();
        GameManager::sharedGameManager().patients[1]->state = PatientState::InTreatment;
    }
    void TearDown() override
    {
        director().reset();
        GameManager::resetForTests();
        SoundManager::resetForTests();
        RenderFixture::TearDown();
    }
    template <class Screen>
    Screen& open()
    {
        engine::Ref<Screen> screen = Screen::create();
        director().runWithScene(BaseScene::sceneWith(screen));
        frame();
        return *screen;
    }
    void touch(int phase, const engine::Node& node, engine::Vec2 local)
    {
        engine::Touch t;
        t.location = node.convertToWorldSpace(local);
        if (phase == 0) director().handleTouchesBegin({t});
        if (phase == 1) director().handleTouchesMove({t});
        if (phase == 2) director().handleTouchesEnd({t});
    }
    void tapNode(const engine::Node& node)
    {
        engine::Rect box = node.worldBoundingBox();
        tap(box.midX(), box.midY());
    }
};

// Half-way through emptying: the syringe turned onto the arm, the liquid at half, the plunger
// pushed half-way.
TEST_F(MiniGameRenderTest, TheInjectionEmptying)
{
    auto& scene = open<InjectionScene>();
    advance(1.0);
    tapNode(*scene.popup->gridButtons[3]);
    advance(1.0);
    tapNode(*scene.syringe);
    advance(1.0 + 2.0 + 1.5);
    EXPECT_TRUE(RenderHarness::matchesReference(RenderHarness::drawFrames(), "minigame_injection_emptying"));
}

// The chart with one letter outlined in red, after one right answer.
TEST_F(MiniGameRenderTest, TheEyeChartWithItsOutline)
{
    auto& scene = open<EyeCheckupScene>();
    advance(3.0);
    ASSERT_TRUE(scene.currentLetter);
    const int buttonOf[] = {EyeCheckupScene::RightButton, EyeCheckupScene::DownButton, EyeCheckupScene::LeftButton,
                            EyeCheckupScene::UpButton};
    tapNode(*scene.answerMenu->children()[buttonOf[scene.currentLetter->getDirection()]]);
    advance(0.5);
    EXPECT_TRUE(RenderHarness::matchesReference(RenderHarness::drawFrames(), "minigame_eye_chart"));
}

// A yellow drop falling from the dropper onto the reddened eye.
TEST_F(MiniGameRenderTest, ADropFalling)
{
    auto& scene = open<EyeDropScene>();
    advance(1.0);
    tapNode(*scene.popup->gridButtons[1]);
    advance(1.5);
    engine::Vec2 grip = scene.dropper->position();
    touch(0, *scene.background, grip);
    touch(1, *scene.background, scene.redEye->position() + engine::Vec2(120, 40));
    advance(0.6);
    EXPECT_TRUE(RenderHarness::matchesReference(RenderHarness::drawFrames(), "minigame_eye_drop_falling"));
}

// The hand with three of its seven bones in place.
TEST_F(MiniGameRenderTest, TheHandWithSomeBonesInPlace)
{
    auto& scene = open<BoneScene>();
    advance(2.0);
    for (int i : {0, 3, 5}) {
        Bone& bone = *scene.bones[i];
        engine::Size size = scene.handXray->contentSize();
        touch(0, *scene.handXray, bone.sprite->position());
        touch(1, *scene.handXray, {bone.targetPoint.x * size.width, bone.targetPoint.y * size.height});
        touch(2, *scene.handXray, {bone.targetPoint.x * size.width, bone.targetPoint.y * size.height});
    }
    advance(0.6);
    ASSERT_EQ(scene.bonesLeft, 4);
    EXPECT_TRUE(RenderHarness::matchesReference(RenderHarness::drawFrames(), "minigame_bones_in_place"));
}

}  // namespace
