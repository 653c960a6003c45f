#include "DemoPlayer.h"

#include "DemoStrategies.h"
#include "StateDump.h"
#include "engine/Director.h"
#include "engine/Random.h"
#include "engine/Scene.h"

namespace {
// Most mini-games are won; a quarter are lost, as a child would.
constexpr float winChance = 0.75f;
}  // namespace

DemoPlayer::DemoPlayer(SceneChanged onSceneChanged) : onSceneChanged_(std::move(onSceneChanged)) {}

void DemoPlayer::beforeFrame(float dt)
{
    engine::Scene* running = engine::Director::instance().runningScene();
    if (!running || running->isTransition()) {
        // Touches during a fade reach no screen worth playing; the next screen starts afresh.
        touches_.clear();
        return;
    }
    std::string scene = statedump::runningSceneClass();
    if (scene != scene_) {
        scene_ = scene;
        sceneSeconds_ = 0;
        touches_.clear();
        marks_.clear();
        if (scene == "MiniTutorialScene") {
            winThisGame_ = engine::random01() < winChance;
            ++tally_.treatmentsStarted;
        }
        if (onSceneChanged_) onSceneChanged_(scene);
    }
    sceneSeconds_ += dt;
    touches_.advance(dt);
    if (!touches_.idle()) return;
    Turn turn{touches_, scene_, sceneSeconds_, winThisGame_, tally_, marks_};
    demostrategies::play(turn);
}
