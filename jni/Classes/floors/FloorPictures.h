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
    /// The lift's own pictures: the closed doors with the number bar, and the floor chooser.
    static std::vector<std::string> lift();
};
