#include "WardScene.h"

#include "engine/Log.h"
#include "state/GameManager.h"

bool WardScene::init()
{
    if (!BaseGameScene::init()) return false;
    setBackground(layout_.background);
    setContents();
    addLift();
    addHud();
    enableTouches(false);
    showMenuHUD();
    liftLayer->openLift();
    return true;
}

void WardScene::setContents()
{
    bedPatients.clear();
    addLiftCallBox();
    addPatients();
    addNurse();
}

void WardScene::addPatients()
{
    using namespace engine;
    Size size = backgroundSize;
    for (int i = 0; i < beds; ++i) {
        Vec2 spot((0.365f + 0.215f * static_cast<float>(i)) * size.width, 0.4f * size.height);
        Ref<Sprite> back = Sprite::create(layout_.bedBack);
        back->setPosition(spot);
        background->addChild(back, bedBackZOrder);
        Ref<Sprite> front = Sprite::create(layout_.bedFront);
        front->setPosition(spot);
        background->addChild(front, bedFrontZOrder);
    }

    int n = 0;
    for (const Ref<Patient>& patient : GameManager::sharedGameManager().patients) {
        if (patient->state != layout_.patientState) continue;
        if (n >= beds) {
            engine::log("Floors: more than %d patients in %s; the others are not shown", beds, layout_.floorName);
            break;
        }
        Ref<PatientDrawable> drawable = PatientDrawable::create(patient.get());
        bedPatients.push_back(drawable);
        drawable->setBedSprite(Vec2((0.366f + 0.22f * static_cast<float>(n)) * size.width, 0.47f * size.height));
        drawable->showTreatmentBubble();
        background->addChild(drawable->bedSprite, patientZOrder);
        ++n;
    }
}

void WardScene::enableTouches(bool on) { switchFloorTouches(on); }

void WardScene::onLiftOpened() { enableTouches(true); }
void WardScene::onLiftStarted() { enableTouches(false); }
void WardScene::onLiftSelectionClosed() { enableTouches(true); }
