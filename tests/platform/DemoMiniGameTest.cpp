#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../minigames/MiniGameFixture.h"
#include "DemoPlayer.h"
#include "engine/Random.h"
#include "minigames/BoneScene.h"
#include "minigames/EyeCheckupScene.h"
#include "minigames/EyeDropScene.h"
#include "minigames/InjectionScene.h"
#include "minigames/PillMazeScene.h"
#include "minigames/PillThrowScene.h"
#include "minigames/TummyCleanScene.h"

namespace {

class DemoMiniGameTest : public MiniGameFixture {
protected:
    // Plays the running mini-game with the demo's player until the patient is cured or lost,
    // or `seconds` of game time have gone; returns the patient's state.
    PatientState playOut(int patient, float seconds)
    {
        DemoPlayer player(nullptr);
        const float dt = 1.0f / 60.0f;
        for (float t = 0; t < seconds; t += dt) {
            PatientState state = game().patients[patient]->state;
            if (state == PatientState::Cured || state == PatientState::Lost) return state;
            player.beforeFrame(dt);
            advance(dt);
        }
        return game().patients[patient]->state;
    }
};

// The demo wins the mini-games by touches at what its scene tree shows, whatever the seed laid
// out (the letters, the germs, the colours offered). The tummy's germs hide where the sight
// may miss one, and the pill may wedge in a corner of the maze: each must be won on one seed at
// least.
TEST_F(DemoMiniGameTest, ThePlayerWinsTheMiniGames)
{
    struct Case {
        const char* name;
        std::function<engine::Ref<engine::Scene>()> scene;
        float seconds;
        bool everySeed;
    };
    const Case cases[] = {
        {"injection", [] { return InjectionScene::scene(); }, 60, true},
        {"eye checkup and drops", [] { return EyeCheckupScene::scene(); }, 120, true},
        {"eye drops", [] { return EyeDropScene::scene(); }, 60, true},
        {"bone fixing", [] { return BoneScene::scene(); }, 60, true},
        {"pill throw", [] { return PillThrowScene::scene(); }, 90, true},
        {"tummy", [] { return TummyCleanScene::scene(); }, 90, false},
        {"pill maze", [] { return PillMazeScene::scene(); }, 90, false},
    };
    for (const Case& c : cases) {
        int wins = 0;
        for (uint64_t seed : {1u, 2u, 3u}) {
            SCOPED_TRACE(std::string(c.name) + ", seed " + std::to_string(seed));
            director().reset();
            GameManager::resetForTests();
            engine::seedRandom(seed);
            treat(2);
            run(c.scene());
            bool won = playOut(2, c.seconds) == PatientState::Cured;
            wins += won ? 1 : 0;
            if (c.everySeed) {
                EXPECT_TRUE(won);
            }
        }
        EXPECT_GE(wins, 1) << c.name;
    }
}

}  // namespace
