/*
 * Puts the nurse, HUD, lift and help bar on a floor's background and turns a treatment into its
 * mini-game. The add methods need setBackground to have run, because they size or place their
 * parts by backgroundSize and hang them on background. A walk is an action on nurseBody that ends
 * in stopNurse and, when asked for, in checkPatient. The lift reports through three hooks whose
 * base versions only show an error box.
 */
#include "BaseGameScene.h"

#include "HelpLayer.h"
#include "MiniGameFactory.h"
#include "NurseFigure.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/MessageBox.h"
#include "engine/Transition.h"
#include "state/GameManager.h"
#include "state/SoundManager.h"
#include "state/Treatment.h"

#include <cassert>
#include <cstdio>

namespace {

constexpr engine::Color3B fadeColor{255, 255, 255};
constexpr float callLightBlinkSeconds = 2.0f;

// Treatment names and their mini-games, in the order they are compared.
struct MiniGameRow {
    const char* treatmentName;
    int number;
};
// A plain array is enough for six rows searched in order; the numbers need not follow the row
// order.
constexpr MiniGameRow miniGames[] = {
    {"Pill Maze", 1}, {"Tummy", 3}, {"Injection", 5}, {"Eye Drops", 4}, {"Bone Fixing", 6}, {"Pill Throw", 2},
};

}  // namespace

bool BaseGameScene::init()
{
    if (!engine::Layer::init()) return false;
    // Called only for its effect: the game manager exists from here on, and the returned reference
    // is not needed.
    GameManager::sharedGameManager();
    return true;
}

void BaseGameScene::reportMissingOverride(const char* operation, int line)
{
    // snprintf cuts a text that would not fit and still ends it with a zero. A typical result is
    // "jni/Classes/BaseGameScene function:checkPatient line:126".
    char text[256];
    std::snprintf(text, sizeof text, "%s function:%s line:%d", "jni/Classes/BaseGameScene", operation, line);
    engine::messageBox(text, "Assert error");
}

// The hooks have bodies instead of being pure virtual, so a derived class that never triggers them
// can leave them out; a forgotten one shows up only when it is called.
void BaseGameScene::checkPatient() { reportMissingOverride("checkPatient", 126); }
void BaseGameScene::enableTouches(bool) { reportMissingOverride("enableTouches", 199); }
void BaseGameScene::onLiftOpened() { reportMissingOverride("onLiftOpened", 204); }
void BaseGameScene::onLiftStarted() { reportMissingOverride("onLiftStarted", 209); }
void BaseGameScene::onLiftSelectionClosed() { reportMissingOverride("onLiftSelectionClosed", 214); }

engine::Vec2 BaseGameScene::nurseHomePosition() const
{
    // On a 1000 by 600 background this gives (240, 234).
    return {nurseHome.x * backgroundSize.width, nurseHome.y * backgroundSize.height};
}

void BaseGameScene::addLiftCallBox()
{
    // The assert stops debug builds; where NDEBUG removes it, the test below turns the call into a
    // no-op. The other add methods follow the same pattern.
    assert(background && "addLiftCallBox before setBackground: the box hangs on the background");
    if (!background) return;
    using namespace engine;
    Ref<Sprite> box = Sprite::create("Common/lift_button_box.png");
    box->setPosition(0.365f * backgroundSize.width, 0.75f * backgroundSize.height);
    Ref<Sprite> light = Sprite::create("Common/lift_button_light.png");
    light->setPosition(box->contentSize().width / 2, box->contentSize().height / 2);
    box->addChild(light);
    light->runAction(RepeatForever::create(Blink::create(callLightBlinkSeconds, 2)));
    background->addChild(box);
}

void BaseGameScene::addNurse()
{
    assert(background && "addNurse before setBackground: the nurse stands on the background");
    if (!background) return;
    using namespace engine;
    // The legs are handed over as members for the figure to fill in; moveNurse and stopNurse
    // dereference them whenever nurseBody is set.
    nurseBody = NurseFigure::create(nurseFrontLeg, nurseBackLeg);
    nurseBody->setPosition(nurseHomePosition());
    background->addChild(nurseBody, nurseZOrder);
}

void BaseGameScene::moveNurse(engine::Vec2 point, bool checkOnArrival)
{
    assert(nurseBody && "moveNurse before addNurse");
    if (!nurseBody) return;
    using namespace engine;
    // Must come before the new sequence is started, or it would stop that one too.
    stopNurse();
    // One call for both: stopNurse stops every action of the body, this sequence included, so
    // a check in a step of its own would never run.
    nurseBody->runAction(
        Sequence::create(MoveTo::create(nurseWalkSeconds, point), CallFunc::create([this, checkOnArrival] {
                             // Standing still comes first, so checkPatient finds her at rest and
                             // may start another walk without having it cancelled here.
                             stopNurse();
                             if (checkOnArrival) checkPatient();
                         })));
    // Set after stopNurse, which turns her back to 1; a scale of -1 mirrors the picture.
    nurseBody->setScaleX(checkOnArrival ? 1.0f : -1.0f);
    NurseFigure::swingLegs(*nurseFrontLeg, *nurseBackLeg);
    SoundManager::sharedSoundManager().startWalkingSound();
}

void BaseGameScene::stopNurse()
{
    // A screen without a nurse may call this; the walking sound is then left as it is.
    if (!nurseBody) return;
    nurseBody->setScaleX(1.0f);
    NurseFigure::standStill(*nurseBody, *nurseFrontLeg, *nurseBackLeg);
    SoundManager::sharedSoundManager().stopWalkingSound();
}

void BaseGameScene::addHud(bool withScores)
{
    assert(background && "addHud before setBackground: the HUD lies on the background");
    if (!background) return;
    hudLayer = HudLayer::create(backgroundSize);
    background->addChild(hudLayer, hudZOrder);
    hudLayer->addHudBar(withScores);
}

void BaseGameScene::addLift()
{
    assert(background && "addLift before setBackground: the lift lies on the background");
    if (!background) return;
    // These are pointers to virtual members, so a call through them reaches the floor's own
    // overrides.
    liftLayer = LiftLayer::create(this, &BaseGameScene::onLiftOpened, &BaseGameScene::onLiftStarted,
                                  &BaseGameScene::onLiftSelectionClosed, backgroundSize);
    background->addChild(liftLayer, liftZOrder);
    liftLayer->addLiftProps();
}

void BaseGameScene::showHelp(const std::string& text)
{
    assert(background && "showHelp before setBackground: the help bar lies on the background");
    if (!background) return;
    engine::Ref<HelpLayer> help = HelpLayer::create(backgroundSize);
    help->addHelpBar(text);
    background->addChild(help, helpZOrder);
}

int BaseGameScene::miniGameNumber(const std::string& treatmentName)
{
    // The comparison is exact, case included: "Eye Drops" gives 4, while "eye drops" matches no
    // row and gives 1.
    for (const MiniGameRow& row : miniGames)
        if (treatmentName == row.treatmentName) return row.number;
    return 1;
}

void BaseGameScene::preloadMiniGame(const Treatment& treatment)
{
    // Uses the same lookup as startMiniGame, so both agree on the intro even for an unknown name.
    preloadMiniTutorialScene(miniGameNumber(treatment.name));
}

void BaseGameScene::startMiniGame(const Treatment& treatment)
{
    int number = miniGameNumber(treatment.name);
    if (engine::Ref<engine::Scene> intro = makeMiniTutorialScene(number))
        engine::Director::instance().replaceScene(
            engine::TransitionFade::create(miniGameFadeSeconds, intro, fadeColor));
    else
        engine::log("Floors: no intro for mini-game %d; staying on this floor", number);
    SoundManager::sharedSoundManager().playButtonClick();
}
