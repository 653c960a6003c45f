#pragma once

#include "DemoPlayer.h"

/// What the demo's player does on each screen, one function per screen class; a screen
/// without one is waited on and then left by its exit button, which loses the patient.
namespace demostrategies {

/// Queues the next touches (or a pause) for the running screen. Called whenever the player
/// has nothing queued.
void play(DemoPlayer::Turn& turn);

}  // namespace demostrategies
