#pragma once

#include "engine/Scene.h"

/// The intro screen of mini-game `number` (1 to 6), made in one place so that the floors need
/// not know how the mini-games are built. Empty for a number without a mini-game.
engine::Ref<engine::Scene> makeMiniTutorialScene(int number);
