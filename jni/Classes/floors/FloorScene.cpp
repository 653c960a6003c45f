/*
 * Runs the build shared by the floors and keeps touches in step with the lift: they stay off from
 * the end of the build until onLiftOpened switches them on.
 */
#include "FloorScene.h"

void FloorScene::enableTouches(bool on)
{
    setTouchEnabled(on);
    if (liftLayer) liftLayer->enableTouches(on);
    if (hudLayer) hudLayer->enableTouches(on);
}

void FloorScene::onLiftOpened() { enableTouches(true); }
void FloorScene::onLiftStarted() { enableTouches(false); }
void FloorScene::onLiftSelectionClosed() { enableTouches(true); }

void FloorScene::buildFloor(const std::string& backgroundFile, StripOrder order)
{
    setBackground(backgroundFile);
    setContents();
    if (order == StripOrder::HudThenLift) {
        addHud();
        addLift();
    } else {
        addLift();
        addHud();
    }
    // Comes after both layers are added, so that the switch reaches them too.
    enableTouches(false);
    showMenuHUD();
    liftLayer->openLift();
}
