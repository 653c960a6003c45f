#include "LabScene.h"

engine::Ref<engine::Scene> LabScene::scene() { return sceneWith(create()); }

engine::Ref<LabScene> LabScene::create() { return engine::makeInitialised<LabScene>(); }

bool LabScene::init()
{
    if (!BaseGameScene::init()) return false;
    setBackground("4_Lab/lab_background.png");
    setContents();
    addLift();
    addHud();
    enableTouches(false);
    showMenuHUD();
    liftLayer->openLift();
    return true;
}

void LabScene::setContents()
{
    addLiftCallBox();
    addNurse();
    nurseBody->setPosition(nurseSpot.x * backgroundSize.width, nurseSpot.y * backgroundSize.height);
}

void LabScene::enableTouches(bool on) { switchFloorTouches(on); }

void LabScene::onLiftOpened() { enableTouches(true); }
void LabScene::onLiftStarted() { enableTouches(false); }
void LabScene::onLiftSelectionClosed() { enableTouches(true); }
