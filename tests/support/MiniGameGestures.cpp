/*
 * Builds touch scripts for two mini-games from views of their scenes. Positions come from the
 * nodes that show certain images, and each touch line comes from `at`. Script time passes only
 * where an advance line is added, so the touches between two advances belong to one moment.
 */
#include "MiniGameGestures.h"

#include <cmath>
#include <sstream>
#include <vector>

namespace testsupport {

using engine::Vec2;

std::string at(const char* command, Vec2 p)
{
    std::ostringstream s;
    s << command << ' ' << p.x << ' ' << p.y << '\n';
    return s.str();
}

std::string tummyGestures(const SceneNode& tree)
{
    Vec2 crosshair = withImage(tree, "Minigames/TummyClean/crosshair_outer.png").front()->centre();
    std::vector<Vec2> corners;
    // A germ's box is the colour layer that has its picture inside; 4 points in from the origin
    // keeps the touch off the very edge.
    for (const SceneNode* box : findNodes(tree, [](const SceneNode& n) {
             return n.className == "LayerColor" && !withImage(n, "Minigames/TummyClean/Bacterias/").empty();
         }))
        corners.push_back(box->world.origin + Vec2(4, 4));
    std::string script = at("touch down", crosshair);
    for (int round = 0; round < 2; ++round)
        for (Vec2 corner : corners) script += at("touch move", corner) + "advance 1.3\ndump\n";
    return script + at("touch up", corners.empty() ? crosshair : corners.back());
}

std::string flick(Vec2 pill)
{
    std::string s = at("touch down", pill);
    for (int i = 1; i <= 5; ++i) s += at("touch move", pill + Vec2(0, 40.0f * float(i)));
    return s + at("touch up", pill + Vec2(0, 200));
}

std::string pillThrows(const std::vector<SceneNode>& trees, int& throws)
{
    throws = 0;
    // An image that is not found counts as far outside the window, so a view without the bacterium
    // fails the 60 point test against a visible pill.
    auto centreOf = [](const SceneNode& tree, const char* image) {
        std::vector<const SceneNode*> found = withImage(tree, image);
        return found.empty() ? Vec2(-1e6f, -1e6f) : found.front()->centre();
    };
    if (trees.empty()) return {};
    Vec2 pill = centreOf(trees.front(), "Minigames/PillThrow/pill.png");

    // A straight flick lands half a second later at the pill's own x: throw whenever the
    // bacterium's middle will then be near it, at most every quarter second.
    std::string script;
    double lastThrow = -1, now = 0;
    // View 5, seen at 0.5 s, is the first that a throw at time 0 can aim at. If the bacterium is
    // near in views 5 to 8, throws start at 0 and 0.3, because 0.1 and 0.2 come too soon after the
    // first.
    for (std::size_t i = 5; i < trees.size() && throws < 7; ++i) {
        float middle = centreOf(trees[i], "Minigames/PillThrow/bacteria.png").x;
        double throwAt = 0.1 * double(i) - 0.5;
        if (std::abs(middle - pill.x) > 60 || throwAt - lastThrow < 0.25) continue;
        std::ostringstream wait;
        wait << "advance " << throwAt - now << '\n';
        script += wait.str() + flick(pill);
        now = lastThrow = throwAt;
        ++throws;
    }
    return script;
}

}  // namespace testsupport
