/*
 * Leads the player through an injection and then a bandage, as a chain in which each step starts
 * the next. Choosing an injection builds the tray and syringe; a tap on the syringe sends it to
 * the blood spot, empties it, moves it aside and opens the bandage picker. The chosen bandage is
 * dragged to the spot, and after a short delay the success is reported. Touches are switched off
 * while the syringe is at work and back on when there is something to tap or drag.
 */
#include "InjectionScene.h"

#include "TreatedPatient.h"
#include "engine/Actions.h"
#include "engine/ProgressFromTo.h"
#include "state/GameManager.h"
#include "state/SoundManager.h"

engine::Ref<engine::Scene> InjectionScene::scene() { return sceneWith(create()); }

engine::Ref<InjectionScene> InjectionScene::create() { return engine::makeInitialised<InjectionScene>(); }

bool InjectionScene::init()
{
    if (!BaseScene::init()) return false;
    setBackground("Minigames/Injection/Background.png");
    addExitButton();
    if (exitButton) exitButton->setPosition(backgroundSize.width * 0.8f, backgroundSize.height * 0.9f);
    setupChild();
    showInjectionPopup();
    injecting = false;
    // There is nothing to touch until an injection has been chosen; onInjectionSelected turns
    // touches on.
    setTouchEnabled(false);
    return true;
}

void InjectionScene::setupChild()
{
    using namespace engine;
    patientIndex = treatedPatientIndex();
    patientPicture = Sprite::create(treatedPatientPicture("Patient/patient_%d_inject.png"));
    Size size = patientPicture->contentSize();
    patientPicture->setPosition(-size.width * 0.5f, backgroundSize.height * 0.5f);
    patientPicture->runAction(MoveBy::create(slideSeconds, Vec2(size.width, 0)));
    background->addChild(patientPicture);

    Vec2 point;
    const auto& patients = GameManager::sharedGameManager().patients;
    // If the index lies beyond the list, the default point is used instead of reading past the
    // end.
    if (patientIndex < static_cast<int>(patients.size())) point = patients[patientIndex]->injectionPoint;
    bloodSpot = Sprite::create("Minigames/Injection/Blood.png");
    // The injection point is a fraction of the picture: (0.4, 0.5) on a picture of 300 by 600
    // gives (120, 300).
    bloodSpot->setPosition(size.width * point.x, size.height * point.y);
    // Invisible until restoreInjection fades it in, but its position already serves as the target
    // of the syringe.
    bloodSpot->setOpacity(0);
    patientPicture->addChild(bloodSpot);
}

void InjectionScene::replacePopup(const engine::Ref<PopupLayer>& next)
{
    // A picker that has already left the screen has no parent and is not removed again.
    if (popup && popup->parent()) popup->removeFromParentWithAnimation();
    popup = next;
    if (popup) addChild(popup, popupZOrder);
}

void InjectionScene::showInjectionPopup()
{
    replacePopup(
        PopupLayer::create(this, &InjectionScene::onInjectionSelected, GameManager::sharedGameManager().injections));
}

void InjectionScene::onInjectionSelected(BaseItem* item)
{
    auto* injection = dynamic_cast<Injection*>(item);
    if (!injection) return;
    chosenInjection = engine::Ref<Injection>(injection);
    setInjectionTray();
    setInjectionBody();
    setTouchEnabled(true);
}

void InjectionScene::setInjectionTray()
{
    using namespace engine;
    tray = Sprite::create("Minigames/Injection/Tray.png");
    Size size = tray->contentSize();
    tray->setPosition(backgroundSize.width + size.width * 0.5f, backgroundSize.height * 0.5f);
    // Moves one and a half widths, so a gap of half a tray stays at the right: with a background
    // 1000 wide and a tray of 200, the centre goes from 1100 to 800.
    tray->runAction(MoveBy::create(slideSeconds, Vec2(-size.width * 1.5f, 0)));
    background->addChild(tray);
}

void InjectionScene::setInjectionBody()
{
    using namespace engine;
    Size traySize = tray->contentSize();
    syringe = Sprite::create("Minigames/Injection/Body.png");
    // Puts the pivot at the top middle, so the syringe turns about that point and moveInjection
    // brings that point to the blood spot.
    syringe->setAnchorPoint({0.5f, 1.0f});
    syringe->setPosition(traySize.width * 0.5f, traySize.height * 0.75f);
    tray->addChild(syringe);
    Size body = syringe->contentSize();

    plunger = Sprite::create("Minigames/Injection/Bottom.png");
    plunger->setPosition(body.width * 0.5f, -plunger->contentSize().height * 0.1f);
    syringe->addChild(plunger, -1);

    liquid = Sprite::create("Minigames/Injection/Alpha_White.png");
    liquid->setPosition(body.width * 0.5f, body.height * 0.4f);
    liquid->setColor(chosenInjection->getColor());

    // The timer draws the liquid, so the sprite itself is not added to the syringe; its position
    // is passed on below.
    liquidLevel = ProgressTimer::create(liquid);
    if (!liquidLevel) return;
    liquidLevel->setPosition(liquid->position());
    liquidLevel->setType(ProgressTimer::Type::Bar);
    // The level changes in height alone and keeps its top edge, so the liquid shrinks towards the
    // top, the way the plunger moves.
    liquidLevel->setMidpoint({0, 1});
    liquidLevel->setBarChangeRate({0, 1});
    liquidLevel->setPercentage(100);
    syringe->addChild(liquidLevel, -1);
}

void InjectionScene::touchesBegan(const engine::TouchSet& touches)
{
    if (touches.empty()) return;
    engine::Vec2 location = touches.front()->location;
    // The syringe is a child of the tray and the bandage one of the background, so each box is
    // tested in the coordinates of its own parent.
    if (tray && syringe && syringe->boundingBox().containsPoint(tray->convertToNodeSpace(location))) moveInjection();
    engine::Vec2 point = background->convertToNodeSpace(location);
    if (bandage && bandage->boundingBox().containsPoint(point)) {
        bandage->setTag(draggedTag);
        dragOffset = bandage->position() - point;
    }
}

void InjectionScene::moveInjection()
{
    using namespace engine;
    // `injecting` stays true after the injection, so a tap on the syringe while the bandage is
    // being placed does not start it again.
    if (injecting) return;
    setTouchEnabled(false);
    // The spot lies in the patient picture and the syringe in the tray, so the position goes
    // through world coordinates from one to the other.
    Vec2 spot = tray->convertToNodeSpace(patientPicture->convertToWorldSpace(bloodSpot->position()));
    syringe->runAction(Sequence::create(RotateBy::create(turnSeconds, turnDegrees), MoveTo::create(travelSeconds, spot),
                                        CallFunc::create([this] { playInjectAnimation(); })));
}

void InjectionScene::playInjectAnimation()
{
    using namespace engine;
    injecting = true;
    // Without a level to empty, the chain must go on at once, or the bandage picker would not
    // open.
    if (liquidLevel)
        liquidLevel->runAction(Sequence::create(ProgressFromTo::create(emptySeconds, 100, 0),
                                                CallFunc::create([this] { restoreInjection(); })));
    else
        restoreInjection();
    // The plunger is the syringe's child, so it moves along the turned syringe.
    plunger->runAction(MoveBy::create(emptySeconds, Vec2(0, GameManager::getHeightAdjustedPoint(85))));
    SoundManager::sharedSoundManager().playOuch();
}

void InjectionScene::restoreInjection()
{
    using namespace engine;
    bloodSpot->runAction(FadeIn::create(bloodFadeSeconds));
    // The target is the middle of the tray's left edge, in tray coordinates. The picker opens when
    // the syringe has arrived there.
    syringe->runAction(Sequence::create(MoveTo::create(asideSeconds, Vec2(0, tray->contentSize().height * 0.5f)),
                                        CallFunc::create([this] { showBandagesPopup(); })));
}

void InjectionScene::showBandagesPopup()
{
    replacePopup(
        PopupLayer::create(this, &InjectionScene::onBandageSelected, GameManager::sharedGameManager().bandages));
    // Undoes the switch-off in moveInjection, so that the bandage can be dragged.
    setTouchEnabled(true);
}

void InjectionScene::onBandageSelected(BaseItem* item)
{
    auto* chosen = dynamic_cast<Bandage*>(item);
    if (!chosen) return;
    chosenBandage = engine::Ref<Bandage>(chosen);
    // Choosing again replaces the bandage, so there is one at most on the screen.
    if (bandage) bandage->removeFromParent();
    bandage = engine::Sprite::create(chosen->getInGameImageName());
    bandage->setPosition(backgroundSize.width * 0.5f, backgroundSize.height * 0.5f);
    bandage->setTag(0);
    bandage->setScale(0.5f);
    background->addChild(bandage);
}

void InjectionScene::touchesMoved(const engine::TouchSet& touches)
{
    if (touches.empty() || !bandage || bandage->tag() != draggedTag) return;
    bandage->setPosition(background->convertToNodeSpace(touches.front()->location) + dragOffset);
    // The blood spot's box is in the patient picture's coordinates, which are the
    // background's once the picture rests against the left edge (it is as tall as it).
    if (!bandage->boundingBox().intersects(bloodSpot->boundingBox())) return;
    bandage->setPosition(bloodSpot->position());
    // Letting go of the bandage and turning touches off ends the drag here, so further movement
    // neither pulls it off the spot nor schedules the success again.
    bandage->setTag(0);
    setTouchEnabled(false);
    // The bandage is on: the success is coming, and the exit button must not report a loss first.
    if (exitButton) exitButton->setEnabled(false);
    scheduleOnce(
        "gotoNextScene", [this](float) { gotoNextScene(); }, successDelaySeconds);
}

void InjectionScene::touchesEnded(const engine::TouchSet& touches)
{
    // A bandage let go short of the spot stays where it is and can be picked up again.
    if (bandage && bandage->tag() == draggedTag) bandage->setTag(0);
}

void InjectionScene::gotoNextScene() { updatePatientState(true); }
