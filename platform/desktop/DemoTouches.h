#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/Geometry.h"

namespace engine {
class Node;
}

/// What the demo's player can see and do on the running screen: find pictures in the scene
/// tree and queue touches at window points, each after a pause in game seconds. The touches
/// go through the host's touch entry points, exactly as a finger's would.
class DemoTouches {
public:
    enum class Phase { Down, Move, Up, Wait };
    struct Step {
        Phase phase;
        engine::Vec2 at;
        float afterSeconds;
    };

    /// The topmost visible node of the running scene (or the notification node) drawn from
    /// `image`, or null.
    static engine::Node* find(const std::string& image);
    /// Every visible node whose picture path starts with `prefix`, in drawing order.
    static std::vector<engine::Node*> findAll(const std::string& prefix);
    /// The middle of a node's box in window points.
    static engine::Vec2 middle(const engine::Node& node);
    /// The window's size in points.
    static engine::Size window();

    /// Queues a tap at `at`, `afterSeconds` from the previous step.
    void tap(engine::Vec2 at, float afterSeconds = 0);
    /// Queues a tap on the picture if it is shown; returns whether it was.
    bool tapImage(const std::string& image, float afterSeconds = 0);
    /// Queues a finger drawn from `from` to `to` over `seconds`.
    void drag(engine::Vec2 from, engine::Vec2 to, float seconds, float afterSeconds = 0);
    void down(engine::Vec2 at, float afterSeconds = 0) { steps_.push_back({Phase::Down, at, afterSeconds}); }
    void move(engine::Vec2 at, float afterSeconds = 0) { steps_.push_back({Phase::Move, at, afterSeconds}); }
    void up(engine::Vec2 at, float afterSeconds = 0) { steps_.push_back({Phase::Up, at, afterSeconds}); }
    /// Queues a pause with no touch.
    void wait(float seconds) { steps_.push_back({Phase::Wait, {}, seconds}); }

    bool idle() const { return steps_.empty(); }
    /// Drops what is queued; a finger still down is lifted first.
    void clear();
    /// Plays the steps that are due after `dt` more game seconds.
    void advance(float dt);

private:
    void send(Phase phase, engine::Vec2 at);

    std::deque<Step> steps_;
    float waited_ = 0;
    bool fingerDown_ = false;
    engine::Vec2 lastPoint_;
};
