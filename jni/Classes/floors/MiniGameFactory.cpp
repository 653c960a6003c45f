#include "MiniGameFactory.h"

#include "MiniGameStandInScene.h"
#include "minigames/MiniTutorialScene.h"

engine::Ref<engine::Scene> makeMiniTutorialScene(int number)
{
    if (number < 1 || number > MiniGameStandInScene::miniGames) return {};
    if (MiniTutorialScene::miniGameSceneMaker(number)) return MiniTutorialScene::scene(number);
    // Stand-in while this mini-game is not built yet: the patient, already taken from the ward
    // with the pocket's treatment, must still reach a result; its touch wins, its exit loses.
    return MiniGameStandInScene::scene(number);
}
