#include <gtest/gtest.h>

#include "GameRenderFixture.h"
#include "RenderHarness.h"
#include "minigames/BoneScene.h"
#include "minigames/EyeCheckupScene.h"
#include "minigames/EyeDropScene.h"
#include "minigames/InjectionScene.h"
#include "state/GameManager.h"
#include "state/PatientState.h"

using testsupport::RenderHarness;

namespace {

// The mini-games mid-play, a patient in treatment as the ward leaves one before a mini-game.
class MiniGameRenderTest : public GameRenderFixture {
protected:
    void SetUp() override
    {
        GameRenderFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        game().patients[1]->state = PatientState::InTreatment;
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
