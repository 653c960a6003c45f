#include "DemoMiniGames.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/RenderTexture.h"
#include "state/DataProvider.h"
#include "state/GameManager.h"

namespace demominigames {

namespace {

using Turn = DemoPlayer::Turn;
using engine::Vec2;

float distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

bool endsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The first visible picture under `prefix` whose path ends in `end`.
engine::Node* findEnding(const std::string& prefix, const std::string& end)
{
    for (engine::Node* node : DemoTouches::findAll(prefix))
        if (endsWith(node->imagePath(), end)) return node;
    return nullptr;
}

// The item picker, once it has slid fully into view: taps one of its items at random (every
// colour and every bandage does). Returns whether the picker was there.
bool pickAnyItem(Turn& turn)
{
    engine::Node* panel = DemoTouches::find("PopupLayer/background.png");
    if (!panel) return false;
    engine::Rect box = panel->worldBoundingBox();
    if (box.maxY() > DemoTouches::window().height + 1) {
        turn.touches.wait(0.3f);  // still sliding in
        return true;
    }
    std::vector<engine::Node*> items;
    for (engine::Node* item : DemoTouches::findAll("PopupLayer/GridItems/"))
        if (box.containsPoint(DemoTouches::middle(*item))) items.push_back(item);
    if (items.empty()) {
        turn.touches.wait(0.5f);
        return true;
    }
    turn.touches.tap(DemoTouches::middle(*items[engine::random32() % items.size()]), 0.5f);
    turn.touches.wait(1.5f);
    return true;
}

// A finger put down on `from`, taken to `to` in small steps and held there a moment.
void dragSlowly(Turn& turn, Vec2 from, Vec2 to, float seconds) { turn.touches.drag(from, to, seconds, 0.2f); }

}  // namespace

void injection(Turn& turn)
{
    if (pickAnyItem(turn)) return;
    engine::Node* spot = DemoTouches::find("Minigames/Injection/Blood.png");
    engine::Node* bandage = spot ? findEnding("PopupLayer/GridItems/Bandages/", ".png") : nullptr;
    if (spot && bandage) {
        dragSlowly(turn, DemoTouches::middle(*bandage), DemoTouches::middle(*spot), 1.0f);
        return turn.touches.wait(1.0f);
    }
    // The syringe: one tap turns it, takes it to the arm and empties it.
    if (!spot && turn.touches.tapImage("Minigames/Injection/Body.png", 1.2f)) return turn.touches.wait(6.5f);
    turn.touches.wait(0.5f);
}

void eyeCheckup(Turn& turn)
{
    // The red outline stands where the letter to read stands; the letter's turn is its way.
    engine::Node* root = DemoTouches::find("Minigames/Eyecheckup/Background.png");
    if (!root) return turn.touches.wait(0.5f);
    const engine::Node* outline = nullptr;
    for (engine::Node* child : root->sortedChildren())
        if (dynamic_cast<engine::RenderTexture*>(child) && child->isVisible()) outline = child;
    if (!outline) return turn.touches.wait(0.3f);
    for (engine::Node* child : root->sortedChildren()) {
        if (!child->hasText() || distance(child->position(), outline->position()) > 0.5f) continue;
        int way = static_cast<int>(std::lround(child->rotation() / 90.0f)) & 3;
        static const char* const answers[] = {"RIGHT", "DOWN", "LEFT", "UP"};
        for (engine::Node* node : root->subtreeInDrawOrder(true))
            if (node->hasText() && node->text() == answers[way]) {
                turn.touches.tap(DemoTouches::middle(*node), 0.4f);
                return turn.touches.wait(1.0f);
            }
    }
    turn.touches.wait(0.5f);
}

void eyeDrops(Turn& turn)
{
    if (pickAnyItem(turn)) return;
    engine::Node* dropper = DemoTouches::find("Minigames/Eyecheckup/Eye_drop/dropper_body.png");
    engine::Node* eye = findEnding("Patient/", "_eye.png");
    if (!dropper || !eye) return turn.touches.wait(0.5f);
    // Away from the eye and back onto it: one drop a visit.
    Vec2 onEye = DemoTouches::middle(*eye);
    Vec2 from = DemoTouches::middle(*dropper);
    Vec2 away{onEye.x + 350, onEye.y + 200};
    turn.touches.down(from, 1.0f);
    for (int i = 1; i <= 8; ++i) {
        float f = static_cast<float>(i) / 8;
        turn.touches.move({from.x + (away.x - from.x) * f, from.y + (away.y - from.y) * f}, 0.05f);
    }
    for (int i = 1; i <= 12; ++i) {
        float f = static_cast<float>(i) / 12;
        turn.touches.move({away.x + (onEye.x - away.x) * f, away.y + (onEye.y - away.y) * f}, 0.05f);
    }
    turn.touches.up(onEye, 0.1f);
    turn.touches.wait(1.0f);
}

void boneFixing(Turn& turn)
{
    engine::Node* hand = DemoTouches::find("Minigames/BoneFixing/bg_xray.png");
    if (!hand || hand->opacity() < 255) return turn.touches.wait(0.5f);
    engine::Rect box = hand->worldBoundingBox();
    // Where each bone belongs is what the x-ray shows a player.
    for (const engine::Ref<Bone>& row : DataProvider::getBonesData()) {
        engine::Node* bone = DemoTouches::find(row->getInGameImageName());
        if (!bone || bone->opacity() < 255) continue;
        Vec2 target{box.minX() + row->targetPoint.x * box.size.width,
                    box.minY() + row->targetPoint.y * box.size.height};
        Vec2 at = DemoTouches::middle(*bone);
        if (distance(at, target) < 3) continue;
        dragSlowly(turn, at, target, 0.8f);
        return turn.touches.wait(0.6f);
    }
    turn.touches.wait(0.5f);
}

void tummy(Turn& turn)
{
    engine::Node* crosshair = DemoTouches::find("Minigames/TummyClean/crosshair_outer.png");
    if (!crosshair || !crosshair->parent()) return turn.touches.wait(0.5f);
    // Germs hide in the dark and blink, so every one counts, shown or not.
    std::vector<engine::Node*> germs;
    for (engine::Node* node : crosshair->parent()->subtreeInDrawOrder(false))
        if (node->imagePath().rfind("Minigames/TummyClean/Bacterias/", 0) == 0) germs.push_back(node);
    if (germs.empty()) return turn.touches.wait(0.5f);
    // The sight finds a germ by the corner of the germ's box. A finger put down anywhere on
    // the belly moves the sight by as much as the finger moves; one germ after the other.
    std::size_t visit = turn.marks.size();
    turn.marks.push_back({});
    engine::Node* germ = germs[visit % germs.size()];
    if (!germ->parent()) return turn.touches.wait(0.5f);
    Vec2 corner = germ->parent()->worldBoundingBox().origin;

    Vec2 sight = DemoTouches::middle(*crosshair);
    engine::Size window = DemoTouches::window();
    Vec2 from{window.width / 2, window.height / 2};
    dragSlowly(turn, from, {from.x + corner.x - sight.x, from.y + corner.y - sight.y}, 0.8f);
    turn.touches.wait(1.8f);
}

void pillThrow(Turn& turn)
{
    engine::Node* pill = DemoTouches::find("Minigames/PillThrow/pill.png");
    engine::Node* germ = DemoTouches::find("Minigames/PillThrow/bacteria.png");
    engine::Node* back = DemoTouches::find("Minigames/PillThrow/bg.png");
    if (!pill || !germ || !back || back->contentSize().width <= 0) return turn.touches.wait(0.3f);
    float scale = back->worldBoundingBox().size.width / back->contentSize().width;
    // A steep flick flies the shortest time; its sideways part decides where the pill lands.
    Vec2 from = DemoTouches::middle(*pill);
    float aim = DemoTouches::middle(*germ).x;
    float backMiddle = back->worldBoundingBox().midX();
    Vec2 to{from.x + (aim - backMiddle) * 0.35f, from.y + 400 * scale};
    turn.touches.drag(from, to, 0.15f, 0.3f);
    turn.touches.wait(0.4f);
}

namespace {

struct Wall {
    Vec2 a, b;
};

double side(Vec2 o, Vec2 p, Vec2 q) { return double(p.x - o.x) * (q.y - o.y) - double(p.y - o.y) * (q.x - o.x); }

bool crosses(Vec2 a, Vec2 b, const Wall& w)
{
    double d1 = side(w.a, w.b, a), d2 = side(w.a, w.b, b), d3 = side(a, b, w.a), d4 = side(a, b, w.b);
    return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0)) && d1 != 0 && d2 != 0 && d3 != 0 && d4 != 0;
}

// The shown maze as the player sees it: its walls and the middles of its ten by ten cells, in
// window points (the maze table gives both about the picture's middle, as fractions of its size).
struct MazeView {
    std::vector<Wall> walls;
    std::vector<Vec2> middles;

    // Whether a pill `margin` points wide each side passes straight from `a` to `b`.
    bool open(Vec2 a, Vec2 b, float margin) const
    {
        float length = distance(a, b);
        Vec2 n = length > 0 ? Vec2{-(b.y - a.y) / length * margin, (b.x - a.x) / length * margin} : Vec2{};
        for (const Wall& w : walls)
            for (Vec2 o : {Vec2{}, n, Vec2{-n.x, -n.y}})
                if (crosses({a.x + o.x, a.y + o.y}, {b.x + o.x, b.y + o.y}, w)) return false;
        return true;
    }

    std::optional<std::size_t> nearestOpenMiddle(Vec2 p) const
    {
        std::optional<std::size_t> best;
        for (std::size_t i = 0; i < middles.size(); ++i)
            if ((!best || distance(middles[i], p) < distance(middles[*best], p)) && open(p, middles[i], 0)) best = i;
        return best;
    }

    // Where each cell is reached from, breadth first from `from` over the whole maze (-1: never;
    // `from` itself: from); one search serves the way to every germ.
    std::vector<int> waysFrom(std::size_t from) const
    {
        std::vector<int> cameFrom(middles.size(), -1);
        cameFrom[from] = static_cast<int>(from);
        std::vector<std::size_t> queue{from};
        for (std::size_t head = 0; head < queue.size(); ++head) {
            std::size_t c = queue[head];
            int row = static_cast<int>(c / 10), column = static_cast<int>(c % 10);
            for (auto [dr, dc] : {std::pair{0, 1}, {0, -1}, {1, 0}, {-1, 0}}) {
                int r = row + dr, k = column + dc;
                if (r < 0 || r > 9 || k < 0 || k > 9) continue;
                auto n = static_cast<std::size_t>(r * 10 + k);
                if (cameFrom[n] >= 0 || !open(middles[c], middles[n], 0)) continue;
                cameFrom[n] = static_cast<int>(c);
                queue.push_back(n);
            }
        }
        return cameFrom;
    }

    // The cells from `from` to `to`, both included, along `cameFrom` (from waysFrom(from));
    // empty when there is no way.
    static std::vector<std::size_t> way(const std::vector<int>& cameFrom, std::size_t from, std::size_t to)
    {
        std::vector<std::size_t> path;
        if (cameFrom[to] < 0) return path;
        for (std::size_t c = to; c != from; c = static_cast<std::size_t>(cameFrom[c])) path.push_back(c);
        path.push_back(from);
        std::reverse(path.begin(), path.end());
        return path;
    }
};

std::optional<MazeView> shownMaze()
{
    GameManager* game = GameManager::existingInstance();
    if (!game) return std::nullopt;
    for (const auto& maze : game->mazes) {
        engine::Node* picture = DemoTouches::find(maze->getInGameImageName());
        if (!picture) continue;
        engine::Rect box = picture->worldBoundingBox();
        auto at = [&](Vec2 f) { return Vec2{box.midX() + f.x * box.size.width, box.midY() + f.y * box.size.height}; };
        MazeView view;
        for (const auto& edge : maze->edges) view.walls.push_back({at(edge->startPoint), at(edge->endPoint)});
        for (float uy : {-533, -416, -298, -180, -60, 60, 178, 297, 417, 533})
            for (float ux : {-790, -615, -440, -262, -88, 88, 262, 438, 612, 790})
                view.middles.push_back(at({ux / 1764, uy / 1202}));
        return view;
    }
    return std::nullopt;
}

}  // namespace

void pillMaze(Turn& turn)
{
    engine::Node* pill = findEnding("Minigames/PillMaze/Pills/", ".png");
    std::vector<engine::Node*> germs = DemoTouches::findAll("Minigames/PillMaze/Bacteria_Full.png");
    std::optional<MazeView> maze = shownMaze();
    if (!pill || germs.empty() || !maze) return turn.touches.wait(0.5f);
    Vec2 at = DemoTouches::middle(*pill);
    // The finger stays down and leads the pill from cell middle to cell middle to the nearest
    // germ by the way through the maze; the germ goes once the pill's box holds its lower left
    // corner. The pill runs at the finger's distance from it and keeps its speed when the finger
    // lifts, so the finger is never lifted and aims no further than the pill can go straight.
    if (turn.marks.empty()) {
        turn.marks.push_back(at);
        turn.touches.down(at, 0.1f);
        return;
    }
    const float radius = pill->contentSize().width * 0.5f;
    std::optional<std::size_t> here = maze->nearestOpenMiddle(at);
    if (!here) return turn.touches.wait(0.3f);
    std::vector<std::size_t> best;
    Vec2 aim{};
    const std::vector<int> cameFrom = maze->waysFrom(*here);
    for (engine::Node* germ : germs) {
        Vec2 corner = germ->worldBoundingBox().origin;
        std::optional<std::size_t> goal = maze->nearestOpenMiddle(corner);
        if (!goal) continue;
        std::vector<std::size_t> path = MazeView::way(cameFrom, *here, *goal);
        if (!path.empty() && (best.empty() || path.size() < best.size())) {
            best = path;
            aim = corner;
        }
    }
    if (best.empty()) return turn.touches.wait(0.3f);
    // The furthest point along the way that the pill reaches in a straight line. Where nothing
    // past its own cell is clear for the pill's whole width (a narrow turn), it heads for the next
    // cell, or for the germ in the germ's own cell, and the walls guide it round: aiming at the
    // middle it already sits in would hold it there until the time ran out.
    Vec2 target = aim;
    if (!maze->open(at, aim, radius)) {
        std::size_t furthest = 0;
        for (std::size_t i = 1; i < best.size(); ++i)
            if (maze->open(at, maze->middles[best[i]], radius)) furthest = i;
        if (furthest > 0)
            target = maze->middles[best[furthest]];
        else if (best.size() > 1)
            target = maze->middles[best[1]];
    }
    for (int i = 0; i < 4; ++i) turn.touches.move(target, 0.05f);
}

}  // namespace demominigames
