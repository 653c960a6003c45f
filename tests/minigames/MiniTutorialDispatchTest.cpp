/*
 * Runs the intros of games 1 to 3 as built by the factory, taps each once and checks which game
 * layer the transition that follows leads to. The check uses incomingScreen() because, one frame
 * after the tap, the running scene is still the transition.
 */
#include "MiniGameFixture.h"
#include "engine/Node.h"
#include "floors/MiniGameFactory.h"
#include "minigames/MiniTutorialScene.h"
#include "minigames/PillMazeScene.h"
#include "minigames/PillThrowScene.h"
#include "minigames/TummyCleanScene.h"

class MiniTutorialDispatchTest : public MiniGameFixture {};

// The pill maze, the pill throw and the tummy open from their intros on the first touch.
TEST_F(MiniTutorialDispatchTest, TheFirstThreeGameNumbersOpenMazeThrowAndTummy)
{
    struct Case {
        int number;
        std::function<bool()> opened;
    };
    const Case cases[] = {{1, [&] { return incomingScreen<PillMazeScene>() != nullptr; }},
                          {2, [&] { return incomingScreen<PillThrowScene>() != nullptr; }},
                          {3, [&] { return incomingScreen<TummyCleanScene>() != nullptr; }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        engine::Ref<engine::Scene> intro = makeMiniTutorialScene(c.number);
        ASSERT_TRUE(intro);
        run(intro);
        tap(10, 10);
        frame();
        EXPECT_TRUE(c.opened());
        // The transition is cut short here, so the next intro starts with no running scene left
        // over.
        director().reset();
    }
}
