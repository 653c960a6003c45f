#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "MiniGameFixture.h"
#include "floors/EndGameScene.h"
#include "minigames/BoneScene.h"
#include "minigames/EyeCheckupScene.h"
#include "minigames/InjectionScene.h"
#include "minigames/PillThrowScene.h"
#include "minigames/TummyCleanScene.h"

namespace {

class ExitButtonTest : public MiniGameFixture {};

}  // namespace

// Leaving a mini-game by its exit button loses the treatment: a life goes, the patient is
// lost and the result screen follows, and nothing the game still had running reports again.
TEST_F(ExitButtonTest, EveryExitButtonReportsALoss)
{
    struct Case {
        const char* game;
        std::function<engine::Ref<engine::Scene>()> scene;
        double before;
    };
    const Case cases[] = {
        {"injection", &InjectionScene::scene, 0.5},
        {"eye checkup", &EyeCheckupScene::scene, 60.5},
        {"bone fixing", &BoneScene::scene, 1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        freshInstall();
        treat(4);
        run(c.scene());
        advance(c.before);
        auto* screen = dynamic_cast<BaseScene*>(runningScreen());
        ASSERT_TRUE(screen && screen->exitButton);
        tapNode(*screen->exitButton);
        EXPECT_EQ(game().patients[4]->state, PatientState::Lost);
        EXPECT_EQ(game().player->lives, 2);
        EXPECT_EQ(game().player->score, 0);
        frame();
        EXPECT_NE(incomingScreen<EndGameScene>(), nullptr);
        advance(3.0);
        EXPECT_EQ(game().player->lives, 2);
        EXPECT_EQ(effectCount("Sounds/EyeCheckup/buzzer.wav"), 0);
    }
}

// The exit button still shows while a mini-game's own end is under way (the pill throw's last
// seconds, the tummy's wait after its last germ): tapped then, the treatment is reported once,
// as the loss it is, and the result screen is built once.
TEST_F(ExitButtonTest, AnExitDuringTheGamesOwnEndReportsOnce)
{
    struct Case {
        const char* game;
        std::function<engine::Ref<engine::Scene>()> scene;
        std::function<void(BaseScene&)> endUnderWay;
    };
    const Case cases[] = {
        {"pill throw, one second before the time runs out", &PillThrowScene::scene,
         [this](BaseScene&) { advance(30.5); }},
        {"tummy cleaning, waiting after the last germ", &TummyCleanScene::scene,
         [this](BaseScene& screen) {
             auto& tummy = dynamic_cast<TummyCleanScene&>(screen);
             tummy.bacteria.clear();
             tummy.enableTouch();
             advance(1.5);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        freshInstall();
        treat(4);
        run(c.scene());
        auto* screen = dynamic_cast<BaseScene*>(runningScreen());
        ASSERT_TRUE(screen && screen->exitButton);
        c.endUnderWay(*screen);
        int clicks = effectCount("Sounds/btn_click.wav");
        tapNode(*screen->exitButton);
        advance(3.0);
        EXPECT_EQ(effectCount("Sounds/btn_click.wav") - clicks, 1);
        EXPECT_EQ(game().patients[4]->state, PatientState::Lost);
        EXPECT_EQ(game().player->lives, 2);
        EXPECT_NE(dynamic_cast<EndGameScene*>(runningScreen()), nullptr);
    }
}
