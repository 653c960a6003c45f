#pragma once

#include "BaseGameScene.h"

#include <string>

/// What the four hospital floors share beyond the floor base: the same build sequence and the
/// same answers to the lift's hooks. The floor's own touches, the lift's and the HUD's go off
/// while the lift is busy and back on when its doors are open or its chooser closed.
class FloorScene : public BaseGameScene {
public:
    /// Which of the HUD and the lift a floor adds first; the waiting room puts its HUD first.
    enum class StripOrder { HudThenLift, LiftThenHud };

    void enableTouches(bool on) override;
    void onLiftOpened() override;
    void onLiftStarted() override;
    void onLiftSelectionClosed() override;

    /// The floor's content: everything on the background below the HUD and the lift.
    virtual void setContents() = 0;

protected:
    /// The build of every floor after BaseGameScene::init: `backgroundFile`, setContents, the
    /// HUD and the lift in `order`, touches off, the HUD menu, then the lift opens its doors
    /// (onLiftOpened switches the touches on).
    void buildFloor(const std::string& backgroundFile, StripOrder order);
};
