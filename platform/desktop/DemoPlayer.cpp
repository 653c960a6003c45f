/*
 * Turns each frame into at most one decision: it first settles which screen is running, then lets
 * queued touches play, and asks the strategy for more only once they have run out. A change of
 * screen resets the clock, touches and marks, and tells the plan when a treatment begins, shows
 * its result or ends the game.
 */
#include "DemoPlayer.h"

#include "DemoStrategies.h"
#include "StateDump.h"
#include "engine/Director.h"
#include "state/GameManager.h"

DemoPlayer::DemoPlayer(SceneChanged onSceneChanged) : onSceneChanged_(std::move(onSceneChanged)) {}

void DemoPlayer::beforeFrame(float dt)
{
    engine::Scene* running = engine::Director::instance().runningScene();
    if (!running || running->isTransition()) {
        // Touches during a fade reach no screen worth playing; the next screen starts afresh.
        touches_.clear();
        return;
    }
    // A new screen is a new scene object, even of the same class as the last one.
    if (running_.get() != running) {
        running_ = running;
        sceneChanged(statedump::runningSceneClass());
    }
    sceneSeconds_ += dt;
    touches_.advance(dt);
    if (!touches_.idle()) return;
    Turn turn{touches_, scene_, sceneSeconds_, winThisGame_, plan_, marks_};
    demostrategies::play(turn);
}

void DemoPlayer::sceneChanged(const std::string& scene)
{
    // Kept before it is overwritten, since the main menu means a game over only when it follows
    // the result screen.
    const std::string previous = scene_;
    scene_ = scene;
    sceneSeconds_ = 0;
    touches_.clear();
    marks_.clear();
    const auto now = static_cast<float>(engine::Director::instance().totalTime());
    GameManager* game = GameManager::existingInstance();
    const int score = game && game->player ? game->player->score : 0;
    if (scene == "MiniTutorialScene") {
        // The first patient in treatment names it; with none the name stays empty.
        std::string treatment;
        if (game)
            for (const auto& patient : game->patients)
                if (patient->state == PatientState::InTreatment && patient->treatment) {
                    treatment = patient->treatment->name;
                    break;
                }
        winThisGame_ = plan_.begin(treatment, score, now);
    } else if (scene == "EndGameScene") {
        plan_.resultShown(score);
    } else if (scene == "MainMenuScene" && previous == "EndGameScene") {
        plan_.gameOver(now);
    }
    if (onSceneChanged_) onSceneChanged_(scene);
}
