#pragma once

#include "engine/Scene.h"

/// Screens that other parts of the hospital provide, made through one place so that the
/// screens leading to them need not know how they are built.

/// A new waiting room, ready to run.
engine::Ref<engine::Scene> makeWaitingRoomScene();
/// A new treatment result screen, ready to run.
engine::Ref<engine::Scene> makeEndGameScene();
