#pragma once

#include <memory>
#include <string>

#include "HostOptions.h"
#include "engine/Audio.h"
#include "engine/Renderer.h"

/// What every way of running the desktop program shares: the resource folder, the writable
/// folder, the seed and the start of the game through the host's native initialisation.
namespace desktophost {

/// The "Images" folder beside the program, or the one the options name.
std::string resourceDirectory(const HostOptions& options);
/// Seeds the generator and starts the engine (engine::host::start) on the options' frame size
/// and folders with `renderer` (null: the null renderer) and `audio` (null: the recording null
/// audio), then opens the options' cross-promotion view if they name one. A named configuration
/// server is asked instead of the build's and taken as reachable. Sets `error` when the resource
/// folder is missing (the game runs on without pictures), the data folder cannot be made (the
/// game runs on and its saves fail) or the view is unknown.
void startGame(const HostOptions& options, std::unique_ptr<engine::Renderer> renderer,
               std::unique_ptr<engine::Audio> audio, std::string& error);

}  // namespace desktophost
