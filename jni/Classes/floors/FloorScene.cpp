/*
 * Builds a floor from a queue of closures: buildFloor fills it and buildNextStep runs one closure
 * a call, so a floor built at once and one built over many frames take the same path. The lift's
 * hooks only switch touches.
 */
#include "FloorScene.h"

void FloorScene::enableTouches(bool on)
{
    // The layers may be missing while the floor is half built, hence the checks.
    setTouchEnabled(on);
    if (liftLayer) liftLayer->enableTouches(on);
    if (hudLayer) hudLayer->enableTouches(on);
}

void FloorScene::onLiftOpened() { enableTouches(true); }
void FloorScene::onLiftStarted() { enableTouches(false); }
void FloorScene::onLiftSelectionClosed() { enableTouches(true); }

void FloorScene::arrive() { liftLayer->openLift(); }

void FloorScene::buildFloor(Build build, const std::string& backgroundFile, StripOrder order)
{
    steps_.clear();
    nextStep_ = 0;
    // The file name is captured by value, as the step may run long after the caller's string is
    // gone.
    steps_.push_back([this, backgroundFile] { setBackground(backgroundFile); });
    for (std::function<void()>& step : contentSteps()) steps_.push_back(std::move(step));
    // The HUD goes in two steps, its strip and pockets, then its score and lives: in one, it
    // was a third of that frame's work.
    std::function<void()> hud = [this] { addHud(false); };
    std::function<void()> scores = [this] {
        if (hudLayer) hudLayer->addScores();
    };
    std::function<void()> lift = [this] { addLift(); };
    if (order == StripOrder::HudThenLift) {
        steps_.push_back(std::move(hud));
        steps_.push_back(std::move(scores));
        steps_.push_back(std::move(lift));
    } else {
        steps_.push_back(std::move(lift));
        steps_.push_back(std::move(hud));
        steps_.push_back(std::move(scores));
    }
    steps_.push_back([this] {
        enableTouches(false);
        showMenuHUD();
    });
    // Sorted during the ride; arriving re-sorts only what it changes.
    steps_.push_back([this] { prepareDrawOrder(); });
    steps_.push_back([this] { arrive(); });
    if (build == Build::AtOnce)
        while (buildNextStep(true)) {}
}

bool FloorScene::buildNextStep(bool arrived)
{
    if (isBuilt()) return false;
    if (nextStep_ + 1 == steps_.size() && !arrived) return false;
    // The index moves on before the step runs, so isBuilt is already true inside arrive. The queue
    // is emptied only after the step returns, so a running closure is not destroyed.
    steps_[nextStep_++]();
    if (isBuilt()) {
        steps_.clear();
        nextStep_ = 0;
    }
    return true;
}
