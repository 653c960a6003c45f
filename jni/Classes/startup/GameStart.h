#pragma once

namespace game {

/// Registers the game's application with the engine's host; call once before the host's
/// first native initialisation.
void registerApplication();

}  // namespace game
