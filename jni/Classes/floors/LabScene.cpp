#include "LabScene.h"

engine::Ref<engine::Scene> LabScene::scene() { return sceneWith(create()); }

engine::Ref<LabScene> LabScene::create() { return engine::makeInitialised<LabScene>(); }

bool LabScene::init()
{
    if (!BaseGameScene::init()) return false;
    buildFloor("4_Lab/lab_background.png", StripOrder::LiftThenHud);
    return true;
}

void LabScene::setContents()
{
    addLiftCallBox();
    addNurse();
    nurseBody->setPosition(nurseSpot.x * backgroundSize.width, nurseSpot.y * backgroundSize.height);
}
