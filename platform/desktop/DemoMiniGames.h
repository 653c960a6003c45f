#pragma once

#include "DemoPlayer.h"

/// The demo's ways to win each mini-game, by touches at what the scene tree shows.
namespace demominigames {

void injection(DemoPlayer::Turn& turn);
void eyeCheckup(DemoPlayer::Turn& turn);
void eyeDrops(DemoPlayer::Turn& turn);
void boneFixing(DemoPlayer::Turn& turn);
void tummy(DemoPlayer::Turn& turn);
void pillThrow(DemoPlayer::Turn& turn);
void pillMaze(DemoPlayer::Turn& turn);

}  // namespace demominigames
