/*
 * Finds pictures in the scene tree by image path and plays queued touches into the host's touch
 * calls in game time. Taps and drags only add steps to one queue; advance sends the due ones
 * through send, which tracks whether the finger is down. A picture's position is read when its tap
 * is queued, so one that moves afterwards is still touched at the old point.
 */
#include "DemoTouches.h"

#include <algorithm>
#include <vector>

#include "engine/Director.h"
#include "engine/Host.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace {

// A finger reaches only what lies in the window: a picture sliding away is not a target.
bool onScreen(const engine::Node& node)
{
    // Only the middle counts, edges included: in a window 800 wide, a middle at x = 800 is on
    // screen and one at 801 is not.
    engine::Vec2 at = DemoTouches::middle(node);
    engine::Size w = DemoTouches::window();
    return at.x >= 0 && at.y >= 0 && at.x <= w.width && at.y <= w.height && node.opacity() > 0;
}

engine::Node* topmost(engine::Node* root, const std::string& image)
{
    if (!root) return nullptr;
    std::vector<engine::Node*> order = root->subtreeInDrawOrder(true);
    // Goes from the last drawn back to the first, so where copies overlap the upper one is
    // returned.
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        if ((*it)->imagePath() == image && onScreen(**it)) return *it;
    return nullptr;
}

}  // namespace

engine::Node* DemoTouches::find(const std::string& image)
{
    engine::Director& director = engine::Director::instance();
    if (engine::Node* hit = topmost(director.notificationNode(), image)) return hit;
    return topmost(director.runningScene(), image);
}

std::vector<engine::Node*> DemoTouches::findAll(const std::string& prefix)
{
    std::vector<engine::Node*> found;
    engine::Node* root = engine::Director::instance().runningScene();
    if (!root) return found;
    for (engine::Node* node : root->subtreeInDrawOrder(true))
        if (node->imagePath().rfind(prefix, 0) == 0 && onScreen(*node)) found.push_back(node);
    return found;
}

engine::Vec2 DemoTouches::middle(const engine::Node& node)
{
    engine::Rect box = node.worldBoundingBox();
    return {box.midX(), box.midY()};
}

engine::Size DemoTouches::window() { return engine::Director::instance().winSize(); }

void DemoTouches::tap(engine::Vec2 at, float afterSeconds)
{
    down(at, afterSeconds);
    up(at, 0.05f);
}

bool DemoTouches::tapImage(const std::string& image, float afterSeconds)
{
    engine::Node* node = find(image);
    if (!node) return false;
    tap(middle(*node), afterSeconds);
    return true;
}

void DemoTouches::drag(engine::Vec2 from, engine::Vec2 to, float seconds, float afterSeconds)
{
    down(from, afterSeconds);
    constexpr int moves = 12;
    // With seconds = 0.6 a move falls due every 0.05 s; the twelfth has f = 1 and reaches the end
    // point before the finger lifts.
    for (int i = 1; i <= moves; ++i) {
        float f = static_cast<float>(i) / moves;
        move({from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f}, seconds / moves);
    }
    up(to, 0.02f);
}

void DemoTouches::clear()
{
    steps_.clear();
    waited_ = 0;
    if (fingerDown_) send(Phase::Up, lastPoint_);
}

void DemoTouches::send(Phase phase, engine::Vec2 at)
{
    // A pause leaves before lastPoint_ is set, so clear lifts the finger at the last touch point
    // and not at the pause's empty one.
    if (phase == Phase::Wait) return;
    engine::Touch touch;
    touch.id = 0;
    touch.location = at;
    std::vector<engine::Touch> set{touch};
    lastPoint_ = at;
    if (phase == Phase::Down) {
        // A finger is never put down twice without being lifted.
        if (fingerDown_) engine::host::touchesEnd(set);
        engine::host::touchesBegin(set);
        fingerDown_ = true;
    } else if (phase == Phase::Move) {
        if (fingerDown_) engine::host::touchesMove(set);
    } else if (fingerDown_) {
        engine::host::touchesEnd(set);
        fingerDown_ = false;
    }
}

void DemoTouches::advance(float dt)
{
    waited_ += dt;
    // Time left over counts towards the next step: with pauses of 0.3 and 0.05 queued, a dt of 0.5
    // plays both in this call. The small margin absorbs rounding in summed frame times.
    while (!steps_.empty() && waited_ + 1e-4f >= steps_.front().afterSeconds) {
        Step step = steps_.front();
        steps_.pop_front();
        waited_ -= step.afterSeconds;
        send(step.phase, step.at);
    }
    // Idle time is not saved up, or the next step queued would lose part of its pause.
    if (steps_.empty()) waited_ = 0;
}
