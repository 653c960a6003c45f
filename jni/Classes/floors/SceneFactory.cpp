/*
 * Maps a floor's name to the scene class that draws it and makes the other screens on request.
 * Both floor entry points share one lookup and differ in the build mode they pass down: one wraps
 * the finished floor in a scene, the other hands back the bare layer.
 */
#include "SceneFactory.h"

#include "EndGameScene.h"
#include "FloorScene.h"
#include "LabScene.h"
#include "MainMenuScene.h"
#include "WaitingRoomScene.h"
#include "Ward1Scene.h"
#include "Ward2Scene.h"
#include "engine/Log.h"

namespace {

// The match is exact: "Ward 1" gives the first ward, while "ward 1" falls through to the waiting
// room.
engine::Ref<FloorScene> makeFloor(const std::string& floorName, FloorScene::Build build)
{
    if (floorName == "Waiting Room") return WaitingRoomScene::create(build);
    if (floorName == "Ward 1") return Ward1Scene::create(build);
    if (floorName == "Ward 2") return Ward2Scene::create(build);
    if (floorName == "Lab") return LabScene::create(build);
    engine::log("Lift: no floor is called \"%s\"; going to the waiting room", floorName.c_str());
    return WaitingRoomScene::create(build);
}

}  // namespace

engine::Ref<engine::Scene> makeWaitingRoomScene() { return WaitingRoomScene::scene(); }

engine::Ref<engine::Scene> makeEndGameScene() { return EndGameScene::scene(); }

engine::Ref<engine::Scene> makeMainMenuScene() { return MainMenuScene::scene(); }

engine::Ref<engine::Scene> makeFloorScene(const std::string& floorName)
{
    return BaseScene::sceneWith(makeFloor(floorName, FloorScene::Build::AtOnce));
}

engine::Ref<FloorScene> beginFloor(const std::string& floorName)
{
    return makeFloor(floorName, FloorScene::Build::InSteps);
}
