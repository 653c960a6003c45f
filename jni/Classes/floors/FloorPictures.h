#pragma once

#include <string>
#include <vector>

/// The pictures a floor shows when it is built, so that the lift can have them decoded while
/// it rides there (engine::TextureCache::preloadAsync). They do not depend on the game's state:
/// every patient's and every treatment's picture that the floor may show is listed.
class FloorPictures {
public:
    /// The pictures of the floor called `floorName` ("Waiting Room", "Ward 1", "Ward 2", "Lab"),
    /// with everything every floor shows (the HUD, the nurse, the lift); a name that is no floor
    /// gives the waiting room's, as the lift goes there then.
    static std::vector<std::string> forFloor(const std::string& floorName);
    /// The first of forFloor's pictures: those only the floor called `floorName` shows (its
    /// background, seats, beds or lab tools, the patients and treatments it may show).
    static std::vector<std::string> floorOwn(const std::string& floorName);
    /// forFloor's pictures after floorOwn's and before lift's: what every floor shows besides
    /// the lift (its call box, the help bar, the nurse and the HUD).
    static std::vector<std::string> everyFloor();
    /// The lift's own pictures: the closed doors with the number bar, and the floor chooser.
    static std::vector<std::string> lift();
    /// The result screen's: both backgrounds, the treated patient cured and lost, the badge and
    /// its sparkles, the angel's wings, the game-over panel, with the nurse and the HUD it shows.
    static std::vector<std::string> result();
    /// The tutorial's, every step's.
    static std::vector<std::string> tutorial();
    /// The particle files every floor and the result screen use: the sparkles of a treatment
    /// landing in a pocket, of a ward sign and of the badge (engine::ParticleFileCache::preload).
    static std::vector<std::string> particles();
    /// Adds `background` and the side panels that widen it on wider screens, when there are any.
    static void addBackground(std::vector<std::string>& files, const std::string& background);
    /// The picture of the side panels of `background` (named like it with _sides before the
    /// extension) when the resources have one, else "". Each path is looked for once.
    static std::string sidePanelsOf(const std::string& background);
};
