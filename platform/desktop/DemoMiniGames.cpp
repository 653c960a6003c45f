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

float distanceToSegment(Vec2 p, Vec2 a, Vec2 b)
{
    Vec2 ab{b.x - a.x, b.y - a.y};
    float length2 = ab.x * ab.x + ab.y * ab.y;
    float t = length2 > 0 ? std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / length2, 0.0f, 1.0f) : 0.0f;
    return distance(p, {a.x + ab.x * t, a.y + ab.y * t});
}

// The maze's walls in window points: the shown picture of one of the game's mazes, its walls
// given about the picture's middle as fractions of its size.
std::vector<std::pair<Vec2, Vec2>> mazeWalls()
{
    std::vector<std::pair<Vec2, Vec2>> walls;
    GameManager* game = GameManager::existingInstance();
    if (!game) return walls;
    for (const auto& maze : game->mazes) {
        engine::Node* picture = DemoTouches::find(maze->getInGameImageName());
        if (!picture) continue;
        engine::Rect box = picture->worldBoundingBox();
        auto at = [&](Vec2 f) { return Vec2{box.midX() + f.x * box.size.width, box.midY() + f.y * box.size.height}; };
        for (const auto& edge : maze->edges) walls.emplace_back(at(edge->startPoint), at(edge->endPoint));
        break;
    }
    return walls;
}

// The next point on a way from `from` to `to` that keeps the pill off the walls, found on a
// grid over the window; nothing when no way is found.
std::optional<Vec2> wayPoint(Vec2 from, Vec2 to, const std::vector<std::pair<Vec2, Vec2>>& walls)
{
    constexpr float cell = 12, clearance = 16;
    engine::Size window = DemoTouches::window();
    const int columns = static_cast<int>(window.width / cell) + 1, rows = static_cast<int>(window.height / cell) + 1;
    auto index = [&](Vec2 p) {
        int c = std::clamp(static_cast<int>(p.x / cell), 0, columns - 1);
        int r = std::clamp(static_cast<int>(p.y / cell), 0, rows - 1);
        return r * columns + c;
    };
    auto centre = [&](int i) {
        return Vec2{(static_cast<float>(i % columns) + 0.5f) * cell, (static_cast<float>(i / columns) + 0.5f) * cell};
    };
    std::vector<int> cameFrom(static_cast<std::size_t>(columns * rows), -2);
    auto open = [&](int i) {
        Vec2 c = centre(i);
        for (const auto& [a, b] : walls)
            if (distanceToSegment(c, a, b) < clearance) return false;
        return true;
    };
    int start = index(from), goal = index(to);
    std::vector<int> queue{start};
    cameFrom[static_cast<std::size_t>(start)] = -1;
    for (std::size_t head = 0; head < queue.size() && cameFrom[static_cast<std::size_t>(goal)] == -2; ++head) {
        int i = queue[head];
        int c = i % columns, r = i / columns;
        const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto& step : steps) {
            int nc = c + step[0], nr = r + step[1];
            if (nc < 0 || nr < 0 || nc >= columns || nr >= rows) continue;
            int n = nr * columns + nc;
            if (cameFrom[static_cast<std::size_t>(n)] != -2 || (n != goal && !open(n))) continue;
            cameFrom[static_cast<std::size_t>(n)] = i;
            queue.push_back(n);
        }
    }
    if (cameFrom[static_cast<std::size_t>(goal)] == -2) return std::nullopt;
    std::vector<int> path;
    for (int i = goal; i != -1; i = cameFrom[static_cast<std::size_t>(i)]) path.push_back(i);
    // path runs from the goal back to the start: a point a few cells ahead of the pill.
    std::size_t ahead = path.size() > 5 ? path.size() - 5 : 0;
    return ahead == 0 ? to : centre(path[ahead]);
}

}  // namespace

void pillMaze(Turn& turn)
{
    engine::Node* pill = findEnding("Minigames/PillMaze/Pills/", ".png");
    if (!pill) return turn.touches.wait(0.5f);
    Vec2 at = DemoTouches::middle(*pill);
    // The finger leads the pill along a way round the walls to the nearest germ it can reach;
    // the pill is in a germ once its box holds the germ's corner. Stuck, it tries a way out.
    std::vector<engine::Node*> germs = DemoTouches::findAll("Minigames/PillMaze/Bacteria_Full.png");
    if (germs.empty()) return turn.touches.wait(0.5f);
    std::sort(germs.begin(), germs.end(), [&](engine::Node* a, engine::Node* b) {
        return distance(DemoTouches::middle(*a), at) < distance(DemoTouches::middle(*b), at);
    });
    std::vector<std::pair<Vec2, Vec2>> walls = mazeWalls();
    std::optional<Vec2> way;
    for (engine::Node* germ : germs) {
        engine::Rect box = germ->worldBoundingBox();
        if ((way = wayPoint(at, {box.minX() + 2, box.minY() + 2}, walls))) break;
    }
    bool stuck = turn.marks.size() >= 4 && distance(turn.marks[turn.marks.size() - 4], at) < 4;
    turn.marks.push_back(at);
    Vec2 next =
        way && !stuck ? *way : Vec2{at.x + (engine::random01() - 0.5f) * 160, at.y + (engine::random01() - 0.5f) * 160};
    turn.touches.down(at, 0.02f);
    for (int i = 0; i < 6; ++i) turn.touches.move(next, 0.05f);
    turn.touches.up(next, 0.02f);
}

}  // namespace demominigames
