#include "MiniGameFactory.h"

#include "engine/TextureCache.h"
#include "minigames/MiniGamePictures.h"
#include "minigames/MiniTutorialScene.h"

engine::Ref<engine::Scene> makeMiniTutorialScene(int number)
{
    // A treatment whose mini-game this build lacks stays on its floor rather than opening an
    // intro that could lead nowhere.
    if (!MiniTutorialScene::miniGameSceneMaker(number)) return {};
    // Not preloaded before (or not all decoded yet): what the worker has not started is
    // decoded here, as the intro is built now.
    preloadMiniTutorialScene(number);
    return MiniTutorialScene::scene(number);
}

void preloadMiniTutorialScene(int number)
{
    engine::TextureCache::instance().preloadAsync(MiniGamePictures::intro(number));
    MiniTutorialScene::preloadTexts();
}
