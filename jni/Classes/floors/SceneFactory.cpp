/*
 * Builds the scenes that other screens switch to, so that those screens include this interface and
 * not each scene's header. A floor can also be picked by its name.
 */
#include "SceneFactory.h"

#include "EndGameScene.h"
#include "LabScene.h"
#include "MainMenuScene.h"
#include "WaitingRoomScene.h"
#include "Ward1Scene.h"
#include "Ward2Scene.h"
#include "engine/Log.h"

engine::Ref<engine::Scene> makeWaitingRoomScene() { return WaitingRoomScene::scene(); }

engine::Ref<engine::Scene> makeEndGameScene() { return EndGameScene::scene(); }

engine::Ref<engine::Scene> makeMainMenuScene() { return MainMenuScene::scene(); }

engine::Ref<engine::Scene> makeFloorScene(const std::string& floorName)
{
    // Names are compared exactly, including case and spaces: "ward 1" matches none of them and
    // leads to the waiting room.
    if (floorName == "Waiting Room") return WaitingRoomScene::scene();
    if (floorName == "Ward 1") return Ward1Scene::scene();
    if (floorName == "Ward 2") return Ward2Scene::scene();
    if (floorName == "Lab") return LabScene::scene();
    engine::log("Lift: no floor is called \"%s\"; going to the waiting room", floorName.c_str());
    return WaitingRoomScene::scene();
}
