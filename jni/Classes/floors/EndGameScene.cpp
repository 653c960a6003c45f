#include "EndGameScene.h"

engine::Ref<engine::Scene> EndGameScene::scene() { return sceneWith(create()); }

engine::Ref<EndGameScene> EndGameScene::create() { return engine::makeInitialised<EndGameScene>(); }

bool EndGameScene::init()
{
    if (!BaseGameScene::init()) return false;
    gameOver = false;
    setBackground("EndGame/end_game_background_alive.png");
    addHud();
    return true;
}
