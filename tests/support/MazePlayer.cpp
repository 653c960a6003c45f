/*
 * Turns one view of the pill maze into a touch script. The constructor reads the walls, cell
 * middles, bacteria and pill out of the scene once, all in the scene's world coordinates, and the
 * methods only read them afterwards. `gestures` then works greedily: a breadth-first search picks
 * the bacterium the fewest cells away, the script steers there through the cell middles, and the
 * search starts again from the cell beside that bacterium. The tree must show a maze picture and a
 * pill, because the first match of each is taken.
 */
#include "MazePlayer.h"

#include "MiniGameGestures.h"
#include "state/DataProvider.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <filesystem>
#include <map>
#include <utility>

namespace testsupport {

using engine::Vec2;

namespace {

// Twice the signed area of the triangle: positive when `q` lies to the left of the line from `o`
// to `p`, zero when it lies on it. With o (0, 0), p (10, 0) and q (5, 3) it is 30.
double side(Vec2 o, Vec2 p, Vec2 q) { return double(p.x - o.x) * (q.y - o.y) - double(p.y - o.y) * (q.x - o.x); }

// Strict crossing: the ends of each segment must lie on opposite sides of the other's line, so a
// segment that only touches a wall's end or runs along the wall does not count.
bool crosses(Vec2 sa, Vec2 sb, Vec2 wa, Vec2 wb)
{
    double d1 = side(wa, wb, sa), d2 = side(wa, wb, sb), d3 = side(sa, sb, wa), d4 = side(sa, sb, wb);
    return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0)) && d1 != 0 && d2 != 0 && d3 != 0 && d4 != 0;
}

}  // namespace

MazePlayer::MazePlayer(const SceneNode& tree)
{
    const SceneNode* picture = withImage(tree, "Minigames/PillMaze/maze_").front();
    std::string name = std::filesystem::path(picture->image).stem().string();
    Vec2 centre = picture->centre();
    Vec2 size(picture->world.size.width, picture->world.size.height);
    for (const auto& maze : DataProvider::getMazesData()) {
        if (maze->imageName != name) continue;
        // Edge points are fractions of the picture's size, measured from its centre: x 0.5 is the
        // right edge.
        for (const auto& edge : maze->edges)
            walls.push_back({{centre.x + size.x * edge->startPoint.x, centre.y + size.y * edge->startPoint.y},
                             {centre.x + size.x * edge->endPoint.x, centre.y + size.y * edge->endPoint.y}});
    }
    // The mazes' grid: ten columns and ten rows of cells, their middles in the table's units.
    for (float uy : {-533, -416, -298, -180, -60, 60, 178, 297, 417, 533})
        for (float ux : {-790, -615, -440, -262, -88, 88, 262, 438, 612, 790})
            middles.push_back({centre.x + size.x * ux / 1764, centre.y + size.y * uy / 1202});
    const SceneNode* pillNode = withImage(tree, "Minigames/PillMaze/Pills/").front();
    pill = pillNode->centre();
    // The world box grows as the pill turns; its own width does not.
    clearance = pillNode->width / 2;
    for (const SceneNode* germ : withImage(tree, "Minigames/PillMaze/Bacteria_Full.png"))
        germs.push_back(germ->centre());
}

std::string MazePlayer::gestures()
{
    std::string script = at("touch down", pill);
    std::optional<std::size_t> cell = nearestOpenMiddle(pill);
    if (!cell) return {};
    std::vector<Vec2> left = germs;
    while (!left.empty()) {
        // The nearest bacterium by the way through the maze.
        std::size_t best = 0;
        std::vector<std::size_t> bestPath;
        for (std::size_t i = 0; i < left.size(); ++i) {
            std::optional<std::size_t> goal = nearestOpenMiddle(aimAt(left[i]));
            if (!goal) continue;
            std::vector<std::size_t> path = way(*cell, *goal);
            // A path holds at least its start, so an empty one means unreachable. On equal lengths
            // the earlier bacterium stays chosen.
            if (!path.empty() && (bestPath.empty() || path.size() < bestPath.size())) {
                best = i;
                bestPath = path;
            }
        }
        if (bestPath.empty()) return {};
        for (std::size_t c : bestPath) script += steer(middles[c]);
        script += steer(aimAt(left[best]));
        // Back to the middle before the next search, because `way` checks the pill's clearance
        // only between middles.
        script += steer(middles[bestPath.back()]);
        cell = bestPath.back();
        left.erase(left.begin() + std::ptrdiff_t(best));
    }
    return script + at("touch up", middles[*cell]);
}

std::string MazePlayer::steer(Vec2 target)
{
    std::string s;
    // 24 moves of 0.05 s give the pill 1.2 s for each waypoint.
    for (int i = 0; i < 24; ++i) s += at("touch move", target) + "advance 0.05\n";
    return s;
}

bool MazePlayer::open(Vec2 a, Vec2 b, float margin) const
{
    Vec2 d = b - a;
    float length = std::sqrt(d.x * d.x + d.y * d.y);
    // The sideways shift for the pill's two flanks. From (0, 0) to (100, 0) with margin 13 it is
    // (0, 13), so the lines at y 0, 13 and -13 must all be clear. Equal ends have no direction and
    // would divide by zero, so they get no shift.
    Vec2 n = length > 0 ? Vec2(-d.y / length, d.x / length) * margin : Vec2();
    for (const Segment& w : walls)
        for (Vec2 offset : {Vec2(), n, -n})
            if (crosses(a + offset, b + offset, w.a, w.b)) return false;
    return true;
}

std::optional<std::size_t> MazePlayer::nearestOpenMiddle(Vec2 p) const
{
    std::optional<std::size_t> best;
    float bestDistance = 1e9f;
    for (std::size_t i = 0; i < middles.size(); ++i) {
        Vec2 d = middles[i] - p;
        float distance = std::sqrt(d.x * d.x + d.y * d.y);
        if (distance < bestDistance && open(p, middles[i], 0)) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

std::vector<std::size_t> MazePlayer::way(std::size_t from, std::size_t to) const
{
    // Serves as both the visited set and the way back. A cell is entered when it is queued, so it
    // is queued once; the start points to itself.
    std::map<std::size_t, std::size_t> cameFrom{{from, from}};
    std::deque<std::size_t> queue{from};
    while (!queue.empty()) {
        std::size_t c = queue.front();
        queue.pop_front();
        if (c == to) break;
        // The middles are stored row by row, ten to a row: cell 37 is row 3, column 7.
        int row = int(c / 10), column = int(c % 10);
        for (auto [dr, dc] : {std::pair{0, 1}, {0, -1}, {1, 0}, {-1, 0}}) {
            int r = row + dr, k = column + dc;
            if (r < 0 || r > 9 || k < 0 || k > 9) continue;
            std::size_t next = std::size_t(r * 10 + k);
            if (cameFrom.count(next) || !open(middles[c], middles[next], clearance)) continue;
            cameFrom[next] = c;
            queue.push_back(next);
        }
    }
    if (!cameFrom.count(to)) return {};
    std::vector<std::size_t> path;
    for (std::size_t c = to; c != from; c = cameFrom[c]) path.push_back(c);
    path.push_back(from);
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace testsupport
