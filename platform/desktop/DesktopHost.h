#pragma once

#include <string>

#include "HostOptions.h"

/// What every way of running the desktop program shares: the resource folder, the writable
/// folder, the seed and the start of the game through the host's native initialisation.
namespace desktophost {

/// The "Images" folder beside the program, or the one the options name.
std::string resourceDirectory(const HostOptions& options);
/// Sets up folders and seed and starts the game on a surface of the options' frame size.
/// False (with `error` set) when the resource folder is missing.
bool startGame(const HostOptions& options, std::string& error);
/// Sets the audio player: SDL2_mixer when `real` (the window; silent without a sound device),
/// else the recording null audio (headless runs). Call before startGame.
void installAudio(bool real);

}  // namespace desktophost
