#pragma once

#include <functional>
#include <string>
#include <vector>

#include "DemoTouches.h"

/// The game playing itself, as a player would: each frame it looks at the running screen and
/// the game's records, and touches the screen where a finger would. Per screen class one
/// strategy (DemoStrategies) decides what to do next; mini-games are won or lost as the engine's
/// seeded generator decides, so the same seed plays the same demo.
class DemoPlayer {
public:
    /// Told the class of each new screen once its transition has ended.
    using SceneChanged = std::function<void(const std::string& sceneClass)>;

    explicit DemoPlayer(SceneChanged onSceneChanged);

    /// Call once a frame, before the engine's frame, with that frame's game seconds.
    void beforeFrame(float dt);

    struct Tally {
        int treatmentsStarted = 0;
        int gameOvers = 0;
    };
    const Tally& tally() const { return tally_; }

    /// What a strategy gets: the touches, how long the screen has run, whether the
    /// mini-game under way is to be won, and points it marked on this screen so far.
    struct Turn {
        DemoTouches& touches;
        const std::string& scene;
        float sceneSeconds;
        bool winThisGame;
        Tally& tally;
        std::vector<engine::Vec2>& marks;
    };

private:
    SceneChanged onSceneChanged_;
    DemoTouches touches_;
    std::string scene_;
    float sceneSeconds_ = 0;
    bool winThisGame_ = true;
    std::vector<engine::Vec2> marks_;
    Tally tally_;
};
