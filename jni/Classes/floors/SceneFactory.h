#pragma once

#include "engine/Scene.h"

#include <string>

class FloorScene;

/// Screens that other parts of the hospital provide, made through one place so that the
/// screens leading to them need not know how they are built.

/// A new waiting room, ready to run.
engine::Ref<engine::Scene> makeWaitingRoomScene();
/// A new treatment result screen, ready to run.
engine::Ref<engine::Scene> makeEndGameScene();
/// A new main menu, ready to run.
engine::Ref<engine::Scene> makeMainMenuScene();
/// The scene of the floor called `floorName` ("Waiting Room", "Ward 1", "Ward 2", "Lab"); a
/// name that is no floor gives the waiting room and a log line.
engine::Ref<engine::Scene> makeFloorScene(const std::string& floorName);
/// The floor makeFloorScene(floorName) holds, only begun (FloorScene::Build::InSteps): the
/// caller finishes it with FloorScene::buildNextStep and puts it in a scene to show it
/// (BaseScene::sceneWith). Empty when its init fails.
engine::Ref<FloorScene> beginFloor(const std::string& floorName);
