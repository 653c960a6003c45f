#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "engine/Director.h"
#include "floors/TutorialScene.h"

namespace {

class TutorialSceneTest : public ScreenFixture {};

}  // namespace

// The skip button lives on the tutorial layer, not on the background that the steps clear, and
// pulses and rocks for as long as the tutorial runs.
TEST_F(TutorialSceneTest, SkipButtonSitsOnTheLayerAndKeepsMoving)
{
    engine::Ref<TutorialScene> tutorial = TutorialScene::create();
    run(BaseScene::sceneWith(tutorial));
    EXPECT_EQ(tutorial->background->file(), "0_MainMenu/bg.png");
    EXPECT_EQ(tutorial->tutorialPatient, game().patients[3].get());
    EXPECT_EQ(tutorial->tutorialTreatment, game().treatments[5].get());
    EXPECT_EQ(tutorial->tutorialTreatment->name, "Bone Fixing");
    EXPECT_EQ(tutorial->step, 0);

    engine::MenuItemImage& skip = *tutorial->skipButton;
    EXPECT_EQ(skip.imagePath(), "Tutorial/skip.png");
    ASSERT_NE(skip.parent(), nullptr);
    EXPECT_EQ(skip.parent()->parent(), tutorial.get());
    EXPECT_EQ(skip.parent()->position(), engine::Vec2(0, 0));
    EXPECT_NEAR(skip.position().x, tutorial->backgroundSize.width * 0.7f, 1e-3f);
    EXPECT_NEAR(skip.position().y, tutorial->backgroundSize.height * 0.22f, 1e-3f);

    advance(0.6);
    EXPECT_NEAR(skip.scale(), 1.1f, 0.005f);
    advance(0.4);
    EXPECT_NEAR(skip.rotation(), 5.0f, 0.2f);
    advance(1.0);
    EXPECT_NEAR(skip.rotation(), -5.0f, 0.2f);
    advance(10.0);
    EXPECT_EQ(skip.numberOfRunningActions(), 2) << "both run forever";
}

// Skipping changes no game state and fades through white to a new waiting room.
TEST_F(TutorialSceneTest, SkipLeadsToTheWaitingRoomAndLeavesTheGameAsItWas)
{
    GameManager& gm = game();
    std::vector<PatientState> before;
    for (const auto& patient : gm.patients) before.push_back(patient->state);
    engine::Ref<TutorialScene> tutorial = TutorialScene::create();
    run(BaseScene::sceneWith(tutorial));
    advance(1.3);
    audio().takeStartedEffects();

    tapNode(*tutorial->skipButton);
    EXPECT_EQ(audio().takeStartedEffects(), std::vector<std::string>{"Sounds/btn_click.wav"});
    frame();
    auto* fade = dynamic_cast<engine::TransitionFade*>(director().runningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->duration(), 0.5f);
    EXPECT_EQ(fade->color(), (engine::Color3B{255, 255, 255}));
    advance(0.5);
    EXPECT_EQ(runningBackground(), "1_WaitingRoom/waiting_background.png");

    std::vector<PatientState> after;
    for (const auto& patient : gm.patients) after.push_back(patient->state);
    EXPECT_EQ(after, before);
    EXPECT_EQ(gm.player->score, 0);
    EXPECT_EQ(gm.player->lives, 3);
    for (const auto& pocket : gm.nursePockets) EXPECT_TRUE(pocket->isEmpty);
}
