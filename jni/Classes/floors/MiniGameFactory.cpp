#include "MiniGameFactory.h"

#include "MiniGameStandInScene.h"

// Stand-in until the mini-game intro is built: a plain screen on the mini-game's background
// whose touch wins the treatment and whose exit button loses it.
engine::Ref<engine::Scene> makeMiniTutorialScene(int number) { return MiniGameStandInScene::scene(number); }
