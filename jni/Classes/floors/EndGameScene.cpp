/*
 * Plays the result of a treatment as a chain of timed actions, each calling the next method when
 * it ends. init lets setContents look up the treated patient, whose state picks the chain:
 * addCelebStuff, patientMovedIn and wellDoneAdded after a cure, addAngel after a loss. Both chains
 * meet in allAnimationsEnded, which sends the patient away and then opens the waiting room or the
 * game-over panel. That last choice rests on gameOver, set at the start, because the game has
 * already been reset by the time the chain ends.
 */
#include "EndGameScene.h"

#include "FloorPictures.h"
#include "SceneFactory.h"
#include "ads/TolmoAdServiceX.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/LayerColor.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/ParticleFileCache.h"
#include "engine/ParticleSystem.h"
#include "engine/TextureCache.h"
#include "engine/Transition.h"
#include "state/GameManager.h"
#include "state/SoundManager.h"

#include <string>

namespace {

constexpr engine::Color3B fadeColor{255, 255, 255};
constexpr engine::Color4B dimColor{0, 0, 0, 100};
constexpr float elasticPeriod = 0.3f;
constexpr float wingSkewDegrees = 10.0f;
constexpr float wingFlapSeconds = 0.1f;
constexpr float sparkleSeconds = 2.0f;
constexpr float panelGrowSeconds = 0.75f;
// The four quarters of the screen, in the order the sparkles burst.
constexpr engine::Vec2 sparkleSpots[] = {{0.25f, 0.25f}, {0.75f, 0.25f}, {0.75f, 0.75f}, {0.25f, 0.75f}};

// Endless wing beat of 0.2 s a cycle. The first leg goes from rest to firstDegrees; the later ones
// swing the full way between the two extremes, 20 degrees in 0.1 s for an argument of 10.
engine::Ref<engine::Action> flap(float firstDegrees)
{
    using namespace engine;
    return RepeatForever::create(Sequence::create(SkewTo::create(wingFlapSeconds, 0, firstDegrees),
                                                  SkewTo::create(wingFlapSeconds, 0, -firstDegrees)));
}

}  // namespace

engine::Ref<engine::Scene> EndGameScene::scene() { return sceneWith(create()); }

engine::Ref<EndGameScene> EndGameScene::create() { return engine::makeInitialised<EndGameScene>(); }

bool EndGameScene::init()
{
    if (!BaseGameScene::init()) return false;
    gameOver = false;
    setBackground("EndGame/end_game_background_alive.png");
    setContents();
    addHud();
    TolmoAdServiceX::sharedTolmoAdServiceX()->NAS_ShowInterstitial("game_end");
    // The result screen leads back to the waiting room, whose pictures are decoded meanwhile.
    engine::TextureCache::instance().preloadAsync(FloorPictures::forFloor("Waiting Room"));
    engine::ParticleFileCache::instance().preload(FloorPictures::particles());
    return true;
}

// Takes the first patient in the manager's order that is Lost or Cured. One left in such a state
// by an earlier result would be picked again, which is why allAnimationsEnded moves the patient on
// to Away.
void EndGameScene::setContents()
{
    GameManager& game = GameManager::sharedGameManager();
    treatedPatient = nullptr;
    for (const engine::Ref<Patient>& patient : game.patients) {
        if (patient->state == PatientState::Lost || patient->state == PatientState::Cured) {
            treatedPatient = patient.get();
            break;
        }
    }
    // The alive background set by init stays unless the patient was lost. The else branch also
    // gets the case of no treated patient, which addCelebStuff handles itself.
    if (treatedPatient && treatedPatient->state == PatientState::Lost) {
        const std::string deadPicture = "EndGame/end_game_background_dead.png";
        background->setTexture(engine::TextureCache::instance().addImage(deadPicture));
        addSidePanels(deadPicture);
        if (game.player->lives < 1) {
            // The flag keeps the outcome for allAnimationsEnded, 9 s later, when the player's
            // lives can no longer tell it. The reset comes before the save so that the stored
            // state is the new game, even if the player quits during the animation. addAngel still
            // reads treatedPatient afterwards, so the reset has to keep the patient objects alive.
            gameOver = true;
            game.resetGame();
            game.saveGameStateInBackground();
        }
        addAngel();
    } else {
        addCelebStuff();
    }
}

void EndGameScene::addCelebStuff()
{
    using namespace engine;
    // The nurse has to be there first: the timers that end this chain run on nurseBody, here and
    // in wellDoneAdded.
    addNurse();
    if (!treatedPatient) {
        // A result without a treated patient (a mini-game ended twice, say): nobody to
        // celebrate, but the game goes on after the same time as after a cure.
        log("Result screen: no patient was cured or lost; back to the waiting room");
        nurseBody->runAction(Sequence::create(DelayTime::create(walkInSeconds + badgeSeconds + celebrationPauseSeconds),
                                              CallFunc::create([this] { allAnimationsEnded(); })));
        return;
    }
    Size size = backgroundSize;
    Ref<Sprite> patient = Sprite::create(treatedPatient->getCelebImageName());
    float y = patient->contentSize().height * 0.5f;
    // Starts at 1.4 background widths, beyond the right edge, and walks to 0.65; y is the same at
    // both ends, so the path is level.
    patient->setPosition(size.width * 1.4f, y);
    background->addChild(patient);
    patient->runAction(Sequence::create(MoveTo::create(walkInSeconds, Vec2(size.width * 0.65f, y)),
                                        CallFunc::create([this] { patientMovedIn(); })));
}

void EndGameScene::patientMovedIn()
{
    using namespace engine;
    Ref<Sprite> badge = Sprite::create("EndGame/well_done.png");
    badge->setPosition(0.5f * backgroundSize.width, 0.4f * backgroundSize.height);
    badge->setScale(3.0f);
    background->addChild(badge, celebrationZOrder);
    // Runs beside the scaling below, not before it: in the same 2 s the badge makes four full
    // turns (1440 degrees) and shrinks from three times its size to its normal one. Only the
    // scaling carries the callback, so the chain goes on once.
    badge->runAction(RotateBy::create(badgeSeconds, 1440.0f));
    badge->runAction(
        Sequence::create(ScaleTo::create(badgeSeconds, 1.0f), CallFunc::create([this] { wellDoneAdded(); })));
}

void EndGameScene::wellDoneAdded()
{
    using namespace engine;
    for (Vec2 spot : sparkleSpots) {
        if (Ref<ParticleSystem> sparkles = ParticleSystem::create("Particles/sparkles.plist")) {
            sparkles->setPosition(spot.x * backgroundSize.width, spot.y * backgroundSize.height);
            sparkles->setDuration(sparkleSeconds);
            sparkles->setLifeVar(2.0f);
            background->addChild(sparkles, celebrationZOrder);
        }
        // Outside the check on purpose of the loop's count: the sound is started four times, once
        // a quarter, whether or not the particle file gave a system.
        SoundManager::sharedSoundManager().playSparkleSound();
    }
    // A move by nothing serves as a delay. It ends 3 + 2 + 3 = 8 s after the walk-in began.
    nurseBody->runAction(Sequence::create(MoveBy::create(celebrationPauseSeconds, Vec2(0, 0)),
                                          CallFunc::create([this] { allAnimationsEnded(); })));
}

void EndGameScene::addAngel()
{
    using namespace engine;
    Size size = backgroundSize;
    Ref<Sprite> angel = Sprite::create(treatedPatient->getAngelImageName());
    angel->setPosition(0.5f * size.width, 0.25f * size.height);
    angel->setScale(2.0f);
    background->addChild(angel);
    // Two sequences run side by side on the angel. This one waits 3 s and then rises for 5 s, to
    // one and a half background heights.
    angel->runAction(Sequence::create(MoveBy::create(angelPauseSeconds, Vec2(0, 0)),
                                      MoveTo::create(angelRiseSeconds, Vec2(angel->position().x, size.height * 1.5f))));
    // Scaling from 2 to 2 changes nothing and only fills 5 s. The fade then takes 4 s, so it ends
    // at 9 s, one second after the rise, and this longer sequence is the one that reports the end.
    angel->runAction(Sequence::create(ScaleTo::create(angelRiseSeconds, 2.0f),
                                      EaseExponentialOut::create(FadeOut::create(angelFadeSeconds)),
                                      CallFunc::create([this] { allAnimationsEnded(); })));

    Size body = angel->contentSize();
    Ref<Sprite> heart = Sprite::create("Common/life_lost.png");
    heart->setPosition(body.width * 0.5f, body.height * 0.55f);
    // As a child of the angel the heart is scaled with it: growing to 0.5 under the angel's 2.0
    // shows it at its picture's own size. Its sequence takes 0.5 + 0.5 + 1.0 = 2 s and is over
    // before the angel starts to rise.
    heart->setScale(0);
    angel->addChild(heart);
    heart->runAction(Sequence::create(EaseElasticOut::create(ScaleTo::create(0.5f, 0.5f), elasticPeriod),
                                      Blink::create(0.5f, 3),
                                      EaseElasticOut::create(FadeOut::create(1.0f), elasticPeriod),
                                      CallFuncN::create([this](Node* node) { removeLifeLost(node); })));

    Ref<Sprite> leftWing = Sprite::create("EndGame/wing_left.png");
    leftWing->setPosition(-leftWing->contentSize().width * 0.1f, body.height * 0.45f);
    // Order -1 draws the wings behind the body, and as children they rise and scale with it.
    angel->addChild(leftWing, -1);
    Ref<Sprite> rightWing = Sprite::create("EndGame/wing_right.png");
    rightWing->setPosition(body.width + rightWing->contentSize().width * 0.1f, body.height * 0.45f);
    angel->addChild(rightWing, -1);
    leftWing->runAction(flap(wingSkewDegrees));
    // The opposite sign makes the right wing mirror the left one instead of leaning the same way.
    rightWing->runAction(flap(-wingSkewDegrees));
}

void EndGameScene::removeLifeLost(engine::Node* heart)
{
    // This runs inside the heart's own action; keep it until that returns.
    engine::Ref<engine::Node> keep(heart);
    if (heart) heart->removeFromParent(true);
    SoundManager::sharedSoundManager().playOopsSound();
}

// Common end of both chains. The state is changed only now because setContents and the animations
// choose their pictures by the treated patient.
void EndGameScene::allAnimationsEnded()
{
    // After a game over the reset may already have let this patient arrive again; that new
    // visit is not undone.
    if (treatedPatient && (treatedPatient->state == PatientState::Lost || treatedPatient->state == PatientState::Cured))
        treatedPatient->state = PatientState::Away;
    if (gameOver)
        showGameOver();
    else
        startScene(makeWaitingRoomScene());
}

void EndGameScene::showGameOver()
{
    using namespace engine;
    // The HUD goes off so that the panel's close button is what is left to press.
    if (hudLayer) hudLayer->enableTouches(false);
    Size window = Director::instance().winSize();
    Ref<LayerColor> dim = LayerColor::create(dimColor, window);
    addChild(dim, 1);

    Ref<Sprite> panel = Sprite::create("Common/lift_popup_background.png");
    panel->setPosition(window.width / 2, window.height / 2);
    Size box = panel->contentSize();
    auto cross = MenuItemImage::create("Common/lift_cross_button.png", "Common/lift_cross_button.png",
                                       [this](MenuItem&) { crossButtonPressed(); });
    cross->setPosition(box.width, box.height);
    Ref<Menu> menu = Menu::create({cross});
    menu->setPosition(0, 0);
    panel->addChild(menu);
    Ref<Sprite> failed = Sprite::create("Common/game_over_failed.png");
    failed->setPosition(box.width * 0.5f, failed->contentSize().height * 0.5f);
    panel->addChild(failed);

    // Set before the panel is added, so that it appears at half size and springs to full size in
    // 0.75 s.
    panel->setScale(0.5f);
    dim->addChild(panel);
    panel->runAction(EaseElasticOut::create(ScaleTo::create(panelGrowSeconds, 1.0f), elasticPeriod));
}

void EndGameScene::crossButtonPressed()
{
    SoundManager::sharedSoundManager().playButtonClick();
    startScene(makeMainMenuScene());
}

// A null `next` leaves the running screen in place and is logged; the click sounds either way.
void EndGameScene::startScene(const engine::Ref<engine::Scene>& next)
{
    if (next)
        engine::Director::instance().replaceScene(engine::TransitionFade::create(fadeSeconds, next, fadeColor));
    else
        engine::log("Result screen: the next screen could not be built; staying here");
    SoundManager::sharedSoundManager().playButtonClick();
}
