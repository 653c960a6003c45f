#pragma once

#include "engine/Scene.h"

/// The intro screen of mini-game `number` (1 to 6), made in one place so that the floors need
/// not know how the mini-games are built. Empty when this build has no mini-games yet.
engine::Ref<engine::Scene> makeMiniTutorialScene(int number);
