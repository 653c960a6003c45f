#pragma once

#include "BaseGameScene.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

/// What the four hospital floors share beyond the floor base: the same build sequence and the
/// same answers to the lift's hooks. The floor's own touches, the lift's and the HUD's go off
/// while the lift is busy and back on when its doors are open or its chooser closed.
///
/// A floor is built by its init all at once, or (Build::InSteps) only begun there and finished
/// by buildNextStep, one step a call: the lift builds the floor it rides to that way, a step a
/// frame behind its shut doors. Both run the same steps in the same order.
class FloorScene : public BaseGameScene {
public:
    /// Which of the HUD and the lift a floor adds first; the waiting room puts its HUD first.
    enum class StripOrder { HudThenLift, LiftThenHud };
    /// How much of the build the floor's init does.
    enum class Build { AtOnce, InSteps };

    void enableTouches(bool on) override;
    void onLiftOpened() override;
    void onLiftStarted() override;
    void onLiftSelectionClosed() override;

    /// Runs the next step of a floor begun with Build::InSteps; false when none ran. The last
    /// step, arrive, reads what may change while the lift rides (who waits for a seat, the
    /// floor the player is on) and runs only when `arrived`.
    bool buildNextStep(bool arrived);
    /// Every step has run: the floor is what its init builds with Build::AtOnce.
    bool isBuilt() const { return nextStep_ >= steps_.size(); }

protected:
    /// The floor's content on the background below the HUD and the lift that needs only its
    /// pictures, as steps of a frame's work each.
    virtual std::vector<std::function<void()>> contentSteps() = 0;
    /// The last step of the build: the lift shows its doors closed and opens them after 0.5 s
    /// (onLiftOpened switches the touches on). A floor that shows the game's moving state adds
    /// it here, then calls this.
    virtual void arrive();

    /// The build of every floor after BaseGameScene::init: `backgroundFile`, contentSteps, the
    /// HUD (its strip and pockets, then its score and lives) and the lift in `order`, touches off
    /// with the HUD menu, the drawing order worked out, then arrive; with Build::AtOnce all of it
    /// now, else the steps are kept for buildNextStep.
    void buildFloor(Build build, const std::string& backgroundFile, StripOrder order);

private:
    // The steps of the build; only the last one is arrive. Let go of once all have run.
    std::vector<std::function<void()>> steps_;
    std::size_t nextStep_ = 0;
};
