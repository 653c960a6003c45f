#pragma once

#include <string>
#include <vector>

/// The pictures of the mini-games, so that they are decoded (engine::TextureCache::preloadAsync)
/// before the screen that shows them is built: an intro's while the floor fades to it, a game's
/// while its intro shows. Pictures a game shows only later in play (a germ's death, a particle
/// burst's picture) are listed too, so that nothing is decoded mid-play.
class MiniGamePictures {
public:
    /// The intro of game `number` (1 to 6): its background, its card and the pointing hand.
    /// Empty for a number without a mini-game.
    static std::vector<std::string> intro(int number);
    /// Everything game `number` (1 to 6) shows, with the screens that follow it in the same
    /// treatment (the eye test leads to the drops). Empty for a number without a mini-game.
    static std::vector<std::string> game(int number);
    /// The particle files game `number` (1 to 6) bursts in play, to be parsed ahead
    /// (engine::ParticleFileCache::preload) while its intro shows. Empty for a game without any.
    static std::vector<std::string> particles(int number);
};
