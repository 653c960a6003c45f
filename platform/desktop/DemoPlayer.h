#pragma once

#include <functional>
#include <string>
#include <vector>

#include "DemoPlan.h"
#include "DemoTouches.h"
#include "engine/Object.h"
#include "engine/Scene.h"

/// The game playing itself, as a player would: each frame it looks at the running screen and
/// the game's records, and touches the screen where a finger would. Per screen class one
/// strategy (DemoStrategies) decides what to do next; which mini-games are won the plan
/// (DemoPlan) decides, with the engine's seeded generator, so the same seed plays the same demo.
class DemoPlayer {
public:
    /// Told the class of each new screen once its transition has ended.
    using SceneChanged = std::function<void(const std::string& sceneClass)>;

    explicit DemoPlayer(SceneChanged onSceneChanged);

    /// Call once a frame, before the engine's frame, with that frame's game seconds.
    void beforeFrame(float dt);

    const DemoPlan& plan() const { return plan_; }

    /// What a strategy gets: the touches, how long the screen has run, whether the
    /// mini-game under way is to be won, the plan, and points it marked on this screen so far.
    struct Turn {
        DemoTouches& touches;
        const std::string& scene;
        float sceneSeconds;
        bool winThisGame;
        const DemoPlan& plan;
        std::vector<engine::Vec2>& marks;
    };

private:
    void sceneChanged(const std::string& scene);

    SceneChanged onSceneChanged_;
    DemoTouches touches_;
    DemoPlan plan_;
    engine::WeakRef<engine::Scene> running_;
    std::string scene_;
    float sceneSeconds_ = 0;
    bool winThisGame_ = true;
    std::vector<engine::Vec2> marks_;
};
