#pragma once

#include "engine/Scene.h"

/// The intro screen of mini-game `number` (1 to 6), made in one place so that the floors need
/// not know how the mini-games are built. A mini-game this build lacks yet gets a stand-in
/// screen that ends the treatment (MiniGameStandInScene); empty for a number without a
/// mini-game.
engine::Ref<engine::Scene> makeMiniTutorialScene(int number);
