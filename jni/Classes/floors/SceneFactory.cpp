#include "SceneFactory.h"

#include "EndGameScene.h"
#include "WaitingRoomScene.h"

engine::Ref<engine::Scene> makeWaitingRoomScene() { return WaitingRoomScene::scene(); }

engine::Ref<engine::Scene> makeEndGameScene() { return EndGameScene::scene(); }
