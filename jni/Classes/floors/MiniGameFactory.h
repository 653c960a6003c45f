#pragma once

#include "engine/Scene.h"

/// The intro screen of mini-game `number` (1 to 6), made in one place so that the floors need
/// not know how the mini-games are built. Empty for a number without a mini-game.
engine::Ref<engine::Scene> makeMiniTutorialScene(int number);
/// Starts decoding the pictures of that intro (engine::TextureCache::preloadAsync) and has its
/// caption drawn (MiniTutorialScene::preloadTexts); the intro is built as soon as
/// makeMiniTutorialScene is called, so this comes a few seconds before.
void preloadMiniTutorialScene(int number);
