#include "MiniGameFactory.h"

#include "engine/TextureCache.h"
#include "minigames/MiniGamePictures.h"
#include "minigames/MiniTutorialScene.h"

engine::Ref<engine::Scene> makeMiniTutorialScene(int number)
{
    // A treatment whose mini-game this build lacks stays on its floor rather than opening an
    // intro that could lead nowhere.
    if (!MiniTutorialScene::miniGameSceneMaker(number)) return {};
    // The intro's pictures are decoded while the floor fades out.
    engine::TextureCache::instance().preloadAsync(MiniGamePictures::intro(number));
    return MiniTutorialScene::scene(number);
}
