/*
 * Plays a guided tour in which each touch replaces or extends what is shown on the background. The
 * step number selects the next start method, and touches stay off from the moment one is accepted
 * until switchStep counts the new step and turns them on again. Most steps do that at once, while
 * the walk of step 4 and the flight of step 10 leave it to the callback at their end. Steps on one
 * floor build on each other's sprites, so their order matters; a change of floor clears the
 * background and builds a new picture and nurse.
 */
#include "TutorialScene.h"

#include "HelpLayer.h"
#include "NurseFigure.h"
#include "SceneFactory.h"
#include "TreatmentFlight.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/LayerColor.h"
#include "engine/Log.h"
#include "engine/Transition.h"
#include "state/ActionsManager.h"
#include "state/GameManager.h"
#include "state/Patient.h"
#include "state/SoundManager.h"
#include "state/Treatment.h"

namespace {

constexpr float popSeconds = 0.5f;
constexpr float cardPeriod = 0.3f;
constexpr float pointerPulseSeconds = 0.25f;
constexpr float handScale = 1.1f;
constexpr float circleScale = 1.3f;
constexpr float arrowJumpSeconds = 0.5f;
constexpr float rightAngle = 90.0f;

// Places on the step pictures, as fractions of the background.
constexpr engine::Vec2 patientSpot{0.44f, 0.38f};
constexpr engine::Vec2 liftButtonSpot{0.31f, 0.79f};
constexpr engine::Vec2 pocketStripSpot{0.72f, 0.85f};
constexpr engine::Vec2 bubbleSpot{0.78f, 0.6f};
constexpr engine::Vec2 wardPatientSpot{0.75f, 0.4f};
constexpr engine::Vec2 pocketsSpot{0.625f, 0.88f};
constexpr engine::Vec2 lastPocketsSpot{0.63f, 0.88f};
constexpr engine::Vec2 labToolSpot{0.5f, 0.75f};

const char* const waitingPicture = "1_WaitingRoom/waiting_background.png";
const char* const wardPicture = "2_Ward1/ward1_background.png";
const char* const labPicture = "4_Lab/lab_background.png";
const char* const pocketStripPicture = "Tutorial/tutorial_pocket.png";

}  // namespace

engine::Ref<engine::Scene> TutorialScene::scene() { return sceneWith(create()); }

engine::Ref<TutorialScene> TutorialScene::create() { return engine::makeInitialised<TutorialScene>(); }

bool TutorialScene::init()
{
    if (!BaseScene::init()) return false;
    GameManager& game = GameManager::sharedGameManager();
    // Index 3 needs at least four patients. With fewer the pointer stays null, and the steps check
    // for that before asking for a picture name; the treatment is handled in the same way.
    if (game.patients.size() > patientIndex) tutorialPatient = game.patients[patientIndex].get();
    if (game.treatments.size() > treatmentIndex) tutorialTreatment = game.treatments[treatmentIndex].get();
    setBackground("0_MainMenu/bg.png");
    addSkipButton();
    // Step 1 puts its pictures on the background, so it has to follow setBackground.
    startStep1();
    return true;
}

void TutorialScene::touchesBegan(const engine::TouchSet&)
{
    // Touches go off before the step starts, so that a second touch during a walk or flight cannot
    // start the next step early. This must precede the switch, because most steps turn them on
    // again before they return.
    setTouchEnabled(false);
    // The number is that of the step on screen, so case 1 starts step 2. After step 10 it is 10,
    // which falls to the default and ends the tutorial.
    switch (step) {
    case 1: startStep2(); break;
    case 2: startStep3(); break;
    case 3: startStep4(); break;
    case 4: startStep5(); break;
    case 5: startStep6(); break;
    case 6: startStep7(); break;
    case 7: startStep8(); break;
    case 8: startStep9(); break;
    case 9: startStep10(); break;
    default: tutorialEnds(); break;
    }
}

void TutorialScene::touchesMoved(const engine::TouchSet&) {}
void TutorialScene::touchesEnded(const engine::TouchSet&) {}

void TutorialScene::addSkipButton()
{
    using namespace engine;
    skipButton = MenuItemImage::create("Tutorial/skip.png", "Tutorial/skip.png", [this](MenuItem&) { tutorialEnds(); });
    skipButton->setPosition(backgroundSize.width * 0.7f, backgroundSize.height * 0.22f);
    skipButton->runAction(ActionsManager::getRepeatingScaleAction(0.6f, 1.0f, 1.1f));
    // This swing runs together with the scaling above: one second to 5 degrees, one second back to
    // -5, without end.
    skipButton->runAction(
        RepeatForever::create(Sequence::create(RotateTo::create(1.0f, 5.0f), RotateTo::create(1.0f, -5.0f))));
    Ref<Menu> menu = Menu::create({skipButton});
    menu->setPosition(0, 0);
    addChild(menu);
}

engine::Vec2 TutorialScene::fraction(engine::Vec2 at) const
{
    // For example, (0.44, 0.38) on a background of 1000 by 600 is the point (440, 228).
    return {at.x * backgroundSize.width, at.y * backgroundSize.height};
}

engine::Ref<engine::Sprite> TutorialScene::addPicture(const std::string& picture, engine::Vec2 at)
{
    engine::Ref<engine::Sprite> sprite = engine::Sprite::create(picture);
    sprite->setPosition(fraction(at));
    background->addChild(sprite);
    return sprite;
}

void TutorialScene::setStepBackground(const std::string& picture, const std::string& card)
{
    using namespace engine;
    stepPicture = addPicture(picture, {0.5f, 0.5f});
    Size size = stepPicture->contentSize();

    // The dimming layer is added before the card and the nurse, so it darkens the floor picture
    // and leaves those two bright.
    Ref<LayerColor> dim = LayerColor::create(Color4B{0, 0, 0, dimOpacity}, size);
    dim->setPosition(0, 0);
    stepPicture->addChild(dim);
    // Frames wider than the picture show the floor's own side panels, dimmed as it is.
    addSidePanels(picture);
    for (const Ref<Sprite>& panel : sidePanels) {
        // An entry may be null, so each panel is checked before it is dimmed.
        if (!panel) continue;
        Ref<LayerColor> panelDim = LayerColor::create(Color4B{0, 0, 0, dimOpacity}, panel->contentSize());
        panelDim->setPosition(0, 0);
        panel->addChild(panelDim);
    }

    Ref<Sprite> caption = Sprite::create(card);
    caption->setPosition(backgroundSize.width * 0.5f, backgroundSize.height * 0.5f);
    caption->setScale(0);
    stepPicture->addChild(caption);
    caption->runAction(EaseElasticOut::create(ScaleTo::create(popSeconds, 1.0f), cardPeriod));

    // The legs come back through the two arguments. Each call makes a new nurse, so the walk and
    // the flight work with the figure of the current floor.
    nurseBody = NurseFigure::create(nurseFrontLeg, nurseBackLeg);
    nurseBody->setPosition(size.width * 0.25f, size.height * 0.65f);
    stepPicture->addChild(nurseBody, nurseZOrder);
}

void TutorialScene::showHelp(const std::string& text)
{
    engine::Ref<HelpLayer> help = HelpLayer::create(backgroundSize);
    help->addHelpBar(text);
    // Bars of earlier steps on the same floor are not taken off here; they go when clearBackground
    // empties the background.
    background->addChild(help, helpZOrder);
}

void TutorialScene::addPointerArrow(engine::Vec2 point, float angle)
{
    using namespace engine;
    pointerArrow = Sprite::create("Tutorial/pointer_arrow.png");
    pointerArrow->setPosition(point);
    pointerArrow->setRotation(angle);
    background->addChild(pointerArrow, 0);
    // The second jump undoes the rise of the first, so the arrow returns to its starting point
    // after each second and does not drift.
    float rise = GameManager::getHeightAdjustedPoint(20), height = GameManager::getHeightAdjustedPoint(30);
    pointerArrow->runAction(
        RepeatForever::create(Sequence::create(JumpBy::create(arrowJumpSeconds, Vec2(0, rise), height, 1),
                                               JumpBy::create(arrowJumpSeconds, Vec2(0, -rise), height, 1))));
}

void TutorialScene::addPointerHand(engine::Vec2 point)
{
    pointerHand = engine::Sprite::create("Tutorial/pointer_hand.png");
    pointerHand->setPosition(point);
    background->addChild(pointerHand, handZOrder);
    pointerHand->runAction(ActionsManager::getRepeatingScaleAction(pointerPulseSeconds, 1.0f, handScale));
}

void TutorialScene::addPointerCircle(engine::Vec2 point)
{
    // No field keeps the circle, so removePointer cannot take it away; it stays until the
    // background is cleared.
    engine::Ref<engine::Sprite> circle = engine::Sprite::create("Tutorial/pointer_circle.png");
    circle->setPosition(point);
    background->addChild(circle, handZOrder);
    circle->runAction(ActionsManager::getRepeatingScaleAction(pointerPulseSeconds, 1.0f, circleScale));
}

void TutorialScene::addPatientBubble()
{
    // Without a treatment the walk still ends normally, just with no bubble over the patient.
    if (!patientSprite || !tutorialTreatment) return;
    engine::Ref<engine::Sprite> bubble = engine::Sprite::create(tutorialTreatment->getInGameImageName());
    engine::Size size = patientSprite->contentSize();
    bubble->setPosition(size.width * 1.1f, size.height * 1.1f);
    patientSprite->addChild(bubble);
}

void TutorialScene::removePointer(engine::Ref<engine::Sprite>& pointer)
{
    if (pointer) pointer->removeFromParent(true);
    // The argument is a reference to the field itself, so the field becomes null and a later check
    // or second removal finds nothing to do.
    pointer = nullptr;
}

void TutorialScene::clearBackground()
{
    // Removing the children alone would leave the fields holding sprites that are no longer shown.
    // They are reset together, so that no later step works on a picture of the previous floor.
    background->removeAllChildren(true);
    stepPicture = nullptr;
    nurseBody = nurseFrontLeg = nurseBackLeg = nullptr;
    patientSprite = pointerArrow = pointerHand = nullptr;
}

void TutorialScene::startStep1()
{
    setStepBackground(waitingPicture, "Tutorial/tutorial_waiting.png");
    showHelp("Welcome to our clinic \nThis is waiting area");
    // The step number goes from 0 to 1 here, and the first touch is accepted from now on.
    switchStep();
}

void TutorialScene::startStep2()
{
    using namespace engine;
    // Steps 3 and 4 read this sprite's position without a check, so it must exist before them and
    // stay until step 6 clears the floor.
    patientSprite = Sprite::create(tutorialPatient ? tutorialPatient->getWaitingImageName() : std::string());
    patientSprite->setPosition(fraction(patientSpot));
    patientSprite->setScale(0);
    background->addChild(patientSprite, patientZOrder);
    patientSprite->runAction(EaseElasticOut::create(ScaleTo::create(popSeconds, 1.0f)));
    Vec2 patient = patientSprite->position();
    addPointerArrow(
        {patient.x + GameManager::getWidthAdjustedPoint(10), patient.y + GameManager::getHeightAdjustedPoint(170)},
        rightAngle);
    showHelp("Sick patient will be waiting here");
    switchStep();
}

void TutorialScene::startStep3()
{
    // The arrow of step 2 makes way for the hand, which points at the same patient.
    removePointer(pointerArrow);
    engine::Vec2 patient = patientSprite->position();
    addPointerHand(
        {patient.x + GameManager::getWidthAdjustedPoint(20), patient.y - GameManager::getHeightAdjustedPoint(30)});
    showHelp("Tap on the patient to diagnose them");
    switchStep();
}

void TutorialScene::startStep4()
{
    using namespace engine;
    removePointer(pointerHand);
    // The legs swing until nurseMovedWaiting stops them. There is no switchStep in this method:
    // touches stay off for the two seconds of the walk.
    NurseFigure::swingLegs(*nurseFrontLeg, *nurseBackLeg);
    Size body = nurseBody->contentSize();
    Vec2 patient = patientSprite->position();
    // The nurse stops to the left of the patient and a little higher: with a body of 100 by 200
    // and the patient at (440, 228) she goes to (355, 308). The patient stands on the background
    // and she on the step picture, so the two must share origin and scale.
    nurseBody->runAction(Sequence::create(
        MoveTo::create(walkSeconds, Vec2(patient.x - body.width * 0.85f, patient.y + body.height * 0.4f)),
        CallFunc::create([this] { nurseMovedWaiting(); })));
}

void TutorialScene::nurseMovedWaiting()
{
    // The legs are stopped first, then the bubble appears, and only then may a touch move on to
    // step 5.
    NurseFigure::standStill(*nurseBody, *nurseFrontLeg, *nurseBackLeg);
    addPatientBubble();
    switchStep();
}

void TutorialScene::startStep5()
{
    // The patient and the bubble stay in view. This arrow is taken off by the clearing in step 6,
    // not by removePointer.
    addPointerArrow(fraction(liftButtonSpot), rightAngle);
    showHelp("Tap on elevator button to go up and down");
    switchStep();
}

void TutorialScene::startStep6()
{
    // Clearing comes first, since it would also remove the new floor picture. From here on
    // patientSprite is null.
    clearBackground();
    setStepBackground(wardPicture, "Tutorial/tutorial_ward.png");
    addPicture(pocketStripPicture, pocketStripSpot);
    engine::Ref<engine::Sprite> bubble =
        addPicture(tutorialTreatment ? tutorialTreatment->getInGameImageName() : std::string(), bubbleSpot);
    // The arrow is placed from the bubble's own position, so it follows if bubbleSpot is changed.
    addPointerArrow({bubble->position().x, bubble->position().y + GameManager::getHeightAdjustedPoint(140)},
                    rightAngle);
    showHelp("This is the ward\nThis is where patients will be treated");
    switchStep();
}

void TutorialScene::startStep7()
{
    removePointer(pointerArrow);
    // The patient here is part of the ward scene shown, not patientSprite, so the hand uses a
    // fixed spot.
    addPointerHand(fraction(wardPatientSpot));
    showHelp("Tap on the patient to treat them");
    switchStep();
}

void TutorialScene::startStep8()
{
    removePointer(pointerHand);
    // One circle rings the bubble added in step 6, at the same spot; the other rings the pocket
    // strip. Both stay until step 9 clears the ward.
    addPointerCircle(fraction(bubbleSpot));
    addPointerCircle(fraction(pocketsSpot));
    showHelp("Do not have required tool in your pocket\nUse elevator to go to lab");
    switchStep();
}

void TutorialScene::startStep9()
{
    clearBackground();
    setStepBackground(labPicture, "Tutorial/tutorial_lab.png");
    addPicture(pocketStripPicture, pocketStripSpot);
    // Step 10 starts the tool's flight from this arrow, so the arrow is left in place.
    addPointerArrow(fraction(labToolSpot), rightAngle);
    showHelp("Select required tool");
    switchStep();
}

void TutorialScene::startStep10()
{
    using namespace engine;
    Ref<Sprite> tool = Sprite::create(tutorialTreatment ? tutorialTreatment->getPocketImageName() : std::string());
    // The position has to be read before the arrow is removed below. The arrow bobs, so the tool
    // starts where the arrow is at that moment; the fixed spot is the fallback.
    tool->setPosition(pointerArrow ? pointerArrow->position() : fraction(labToolSpot));
    background->addChild(tool, flyingTreatmentZOrder);
    removePointer(pointerArrow);
    // Touches stay off during the flight; treatmentMovedToPocket calls switchStep once the ward is
    // shown again. The tool is on the background and the nurse on the step picture, so these two
    // must share coordinates as well.
    tool->runAction(treatmentFlight(*nurseBody, flightSeconds, [this](Node*) { treatmentMovedToPocket(); }));
}

void TutorialScene::treatmentMovedToPocket()
{
    using namespace engine;
    // The flying tool is among the children cleared here, and this runs inside its action:
    // hold them until the call returns.
    std::vector<Ref<Node>> leaving(background->children().begin(), background->children().end());
    clearBackground();
    setStepBackground(wardPicture, "Tutorial/tutorial_ward.png");
    Ref<Sprite> strip = addPicture(pocketStripPicture, pocketStripSpot);
    Ref<Sprite> carried = Sprite::create(tutorialTreatment ? tutorialTreatment->getPocketImageName() : std::string());
    // The tool is a child of the strip, so the point is in the strip's coordinates: a strip of 400
    // by 100 puts it at (108, 70).
    carried->setPosition(strip->contentSize().width * 0.27f, strip->contentSize().height * 0.7f);
    strip->addChild(carried);
    addPicture(tutorialTreatment ? tutorialTreatment->getInGameImageName() : std::string(), bubbleSpot);
    addPointerCircle(fraction(bubbleSpot));
    addPointerCircle(fraction(lastPocketsSpot));
    showHelp("Have fun treating your patients");
    // The step number becomes 10, so the next touch ends the tutorial.
    switchStep();
}

void TutorialScene::switchStep()
{
    // This must run once per step: a missing call leaves touches off, and an extra one skips a
    // step.
    step += 1;
    setTouchEnabled(true);
}

void TutorialScene::tutorialEnds()
{
    // Both the skip button and the touch after step 10 arrive here. The next scene is built before
    // the switch, so a null result leaves the tutorial on screen.
    if (engine::Ref<engine::Scene> next = makeWaitingRoomScene())
        engine::Director::instance().replaceScene(
            engine::TransitionFade::create(0.5f, next, engine::Color3B{255, 255, 255}));
    else
        engine::log("Screens: the waiting room could not be built; staying in the tutorial");
    // The click sounds in both cases, whether or not the scene was replaced.
    SoundManager::sharedSoundManager().playButtonClick();
}
