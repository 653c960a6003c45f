#include "MiniGameFactory.h"

#if __has_include("minigames/MiniTutorialScene.h")
#include "minigames/MiniTutorialScene.h"
#define MEDIRUSH_HAS_MINI_GAMES 1
#endif

engine::Ref<engine::Scene> makeMiniTutorialScene(int number)
{
#ifdef MEDIRUSH_HAS_MINI_GAMES
    return MiniTutorialScene::scene(number);
#else
    (void)number;
    return {};
#endif
}
