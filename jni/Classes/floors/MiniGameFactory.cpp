#include "MiniGameFactory.h"

#include "minigames/MiniTutorialScene.h"

engine::Ref<engine::Scene> makeMiniTutorialScene(int number)
{
    // A treatment whose mini-game this build lacks stays on its floor rather than opening an
    // intro that could lead nowhere.
    if (!MiniTutorialScene::miniGameSceneMaker(number)) return {};
    return MiniTutorialScene::scene(number);
}
