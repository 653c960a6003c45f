#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "MiniGameFixture.h"
#include "floors/EndGameScene.h"
#include "minigames/BoneScene.h"
#include "minigames/EyeCheckupScene.h"
#include "minigames/InjectionScene.h"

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
