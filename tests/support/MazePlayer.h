#pragma once

#include "SceneNode.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

/// Finds a way for the pill through the maze seen in `tree` to every bacterium and steers it there
/// as a finger would: down on the pill, then moves towards one waypoint after another.
class MazePlayer {
public:
    explicit MazePlayer(const SceneNode& tree);

    /// The whole game's gestures, or "" when some bacterium cannot be reached.
    std::string gestures();

private:
    struct Segment {
        engine::Vec2 a, b;
    };

    // Where the pill's centre must be for the bacterium's lower left corner to lie under it.
    static engine::Vec2 aimAt(engine::Vec2 germ) { return germ - engine::Vec2(21, 21); }
    // Moves towards `target` again and again, so that the pill slows down as it arrives.
    static std::string steer(engine::Vec2 target);
    // Whether the pill fits along the straight line from `a` to `b`.
    bool open(engine::Vec2 a, engine::Vec2 b, float margin) const;
    std::optional<std::size_t> nearestOpenMiddle(engine::Vec2 p) const;
    // The cells from `from` to `to` (both included), breadth first.
    std::vector<std::size_t> way(std::size_t from, std::size_t to) const;

    std::vector<Segment> walls;
    std::vector<engine::Vec2> middles;
    std::vector<engine::Vec2> germs;
    engine::Vec2 pill;
    float clearance = 13;
};

}  // namespace testsupport
