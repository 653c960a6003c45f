/*
 * Runs a throwing game in which upward swipes send pills at a sweeping bacterium until it has been
 * hit often enough or the clock runs out. A touch marks the resting pill as held through its tag,
 * a later move event turns the swipe into a flight, and the landing callback tests for a hit. The
 * sweep, the flights and the death tumble are action sequences that pass control on through a
 * callback at their end, while the countdown is a scheduled selector. Both outcomes meet in
 * endScene.
 */
#include "PillThrowScene.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/TextureCache.h"
#include "state/GameManager.h"
#include "state/SoundManager.h"

namespace {
constexpr const char* pillPicture = "Minigames/PillThrow/pill.png";
constexpr const char* happyFace = "Minigames/PillThrow/happy.png";
constexpr const char* angryFace = "Minigames/PillThrow/angry.png";
constexpr const char* hudFont = "Space Ranger";
constexpr const char* timerKey = "startTimer";
constexpr float shortestFlightSeconds = 0.5f;
constexpr float sweepSpeedUpSeconds = 0.2f;
constexpr int tumbleTurns = 3;

// Shared by the preloading and the HUD, so that the text prepared ahead is the text drawn.
std::string lifeText(int life) { return ": " + std::to_string(life); }
// The HUD's sizes, in points at the reference width.
constexpr float countPoints = 40, captionPoints = 30;
}  // namespace

engine::Ref<engine::Scene> PillThrowScene::scene() { return sceneWith(create()); }

engine::Ref<PillThrowScene> PillThrowScene::create() { return engine::makeInitialised<PillThrowScene>(); }

// The intro calls this before the game is built. Texts, font and sizes repeat those in setHud and
// have to change along with them, or the preparation goes to text the HUD does not draw.
void PillThrowScene::preloadTexts()
{
    using engine::Label;
    const float count = GameManager::getWidthAdjustedPoint(countPoints);
    const float caption = GameManager::getWidthAdjustedPoint(captionPoints);
    Label::preloadFont(hudFont, count, ": 0123456789");
    Label::preloadFont(hudFont, caption, "TIME :");
    Label::preloadText(lifeText(startingLife), hudFont, count);
    Label::preloadText("TIME :", hudFont, caption);
    Label::preloadText(std::to_string(startingSeconds), hudFont, count);
}

void PillThrowScene::preloadLaterTexts()
{
    const float count = GameManager::getWidthAdjustedPoint(countPoints);
    std::vector<std::string> later;
    // Starts one below the opening value, which preloadTexts has listed, and runs down to 0, the
    // last number the countdown shows.
    for (int seconds = startingSeconds - 1; seconds >= 0; --seconds) later.push_back(std::to_string(seconds));
    for (int life = startingLife - 1; life >= 0; --life) later.push_back(lifeText(life));
    engine::Label::preloadTexts(later, hudFont, count);
}

bool PillThrowScene::init()
{
    if (!BaseScene::init()) return false;
    // The state is set before the set-up calls because they read it: runSweep needs sweepTime, and
    // setHud needs life and secondsLeft.
    finished = false;
    swipeStart = swipeEnd = engine::Vec2();
    moveCount = 0;
    secondsLeft = startingSeconds;
    hitsNeeded = startingLife;
    life = startingLife;
    sweepTime = startingSweepSeconds;

    setTouchEnabled(true);
    setBackground("Minigames/PillThrow/bg.png");
    setCharacter();
    addNewPill();
    setHud();
    schedule(
        timerKey, [this](float) { startTimer(); }, 1.0f);
    return true;
}

void PillThrowScene::setCharacter()
{
    using namespace engine;
    const float w = backgroundSize.width, h = backgroundSize.height;
    bacterium = Sprite::create("Minigames/PillThrow/bacteria.png");
    // With the anchor ignored, the position is the lower left corner and a change of anchor moves
    // just the pivot of a rotation. The death tumble relies on this.
    bacterium->setIgnoreAnchorPointForPosition(true);
    bacterium->setPosition(w * 0.25f, h * 0.7f);
    background->addChild(bacterium);

    Size body = bacterium->contentSize();
    eye = Sprite::create("Minigames/PillThrow/eye.png");
    eye->setPosition(body.width * 0.5f, body.height * 0.78f);
    bacterium->addChild(eye);
    face = Sprite::create(happyFace);
    face->setPosition(body.width * 0.5f, body.height * 0.5f);
    bacterium->addChild(face);

    runSweep();
}

// A move takes its duration when it is created, so a new speed needs new actions. The sweep
// therefore repeats a limited number of times, then goes through increaseMotionSpeedCallback,
// which calls back here. A round trip ends at a quarter of the width, where the next one begins,
// so the bacterium does not jump.
void PillThrowScene::runSweep()
{
    using namespace engine;
    const float w = backgroundSize.width;
    float y = bacterium->position().y;
    Ref<Action> thereAndBack =
        Sequence::create(MoveTo::create(sweepTime, Vec2(w * 0.75f, y)), MoveTo::create(sweepTime, Vec2(w * 0.25f, y)));
    bacterium->runAction(Sequence::create(Repeat::create(refCast<FiniteTimeAction>(thereAndBack), sweepsPerSpeed),
                                          CallFunc::create([this] { increaseMotionSpeedCallback(); })));
}

void PillThrowScene::increaseMotionSpeedCallback()
{
    // Compared with a margin: five steps of 0.2 in float land a hair above 2.
    if (sweepTime > fastestSweepSeconds + 1e-4f)
        sweepTime = std::max(fastestSweepSeconds, sweepTime - sweepSpeedUpSeconds);
    runSweep();
}

// Replaces the resting pill; a thrown one is a separate sprite and flies on. The new pill has tag
// 0, so the rest of the swipe that made the last throw cannot throw this one too.
void PillThrowScene::addNewPill()
{
    using namespace engine;
    if (pill) {
        pill->removeFromParent(true);
        pill.reset();
    }
    pill = Sprite::create(pillPicture);
    pill->setPosition(backgroundSize.width * 0.5f, backgroundSize.height * 0.2f);
    pill->setScale(0);
    pill->setTag(0);
    background->addChild(pill);
    pill->runAction(ScaleTo::create(0.2f, 1.0f));
}

void PillThrowScene::setHud()
{
    using namespace engine;
    const float w = backgroundSize.width, h = backgroundSize.height;
    Ref<Sprite> heart = Sprite::create("Minigames/PillThrow/label.png");
    heart->setPosition(w * 0.2f, h * 0.2f);
    background->addChild(heart);

    lifeLabel = Label::create(lifeText(life), hudFont, GameManager::getWidthAdjustedPoint(countPoints));
    lifeLabel->setPosition(w * 0.25f, h * 0.2f);
    lifeLabel->setColor(colors::white);
    addChild(lifeLabel);

    timeCaption = Label::create("TIME :", hudFont, GameManager::getWidthAdjustedPoint(captionPoints));
    timeCaption->setPosition(w * 0.75f, h * 0.2f);
    timeCaption->setColor(colors::white);
    background->addChild(timeCaption);

    timerLabel = Label::create(std::to_string(secondsLeft), hudFont, GameManager::getWidthAdjustedPoint(countPoints));
    timerLabel->setPosition(w * 0.85f, h * 0.2f);
    timerLabel->setColor(colors::white);
    background->addChild(timerLabel);

    addExitButton();
}

void PillThrowScene::touchesBegan(const engine::TouchSet& touches)
{
    if (touches.empty() || finished || !pill) return;
    // The pill is a child of the background, so the touch is converted to that space before the
    // two are compared.
    engine::Vec2 touch = background->convertToNodeSpace(touches.front()->location);
    if (!pill->boundingBox().containsPoint(touch)) return;
    pill->setTag(1);
    swipeStart = touch;
}

void PillThrowScene::touchesMoved(const engine::TouchSet& touches)
{
    using namespace engine;
    if (touches.empty() || !pill || pill->tag() != 1) return;
    // Only the fifth move of a touch decides; the ones before and after are not looked at.
    if (++moveCount != throwMoveEvent) return;
    swipeEnd = background->convertToNodeSpace(touches.front()->location);
    // A swipe that has not gone upward by the deciding move throws nothing. The count then runs
    // past that move, and touchesEnded has to reset it before another throw.
    if (swipeEnd.y <= swipeStart.y) return;

    const float w = backgroundSize.width, h = backgroundSize.height;
    float dx = swipeEnd.x - swipeStart.x, dy = swipeEnd.y - swipeStart.y;
    // A sideways swipe of 35% of the width carries the pill one full width. On a background 1000
    // wide, dx = 70 gives side 0.2 and a landing 200 to the right of the start.
    float side = dx / (w * 0.35f);
    // Longer swipes fly faster: dy = 100 gives 1 s, and from dy = 150 on the flight stays at 0.5
    // s.
    float flight = std::max(shortestFlightSeconds, 2.0f - dy * 0.01f);

    Ref<Sprite> thrown = Sprite::create(pillPicture);
    thrown->setPosition(w * 0.5f, h * 0.2f);
    background->addChild(thrown);
    thrown->runAction(RepeatForever::create(
        Sequence::create(FlipX::create(true), DelayTime::create(0.1f), FlipX::create(false), DelayTime::create(0.1f))));
    // The callback receives the node that landed, because several pills can be in the air at once.
    thrown->runAction(Sequence::create(
        Spawn::create(JumpBy::create(flight, Vec2(side * w, h / 1.5f), h / 3.0f, 1), ScaleTo::create(flight, 0.3f)),
        CallFuncN::create([this](Node* landed) { removePillCallback(landed); })));
    addNewPill();
}

void PillThrowScene::touchesEnded(const engine::TouchSet& touches)
{
    if (pill) pill->setTag(0);
    moveCount = 0;
    swipeStart = swipeEnd = engine::Vec2();
}

void PillThrowScene::removePillCallback(engine::Node* thrownPill)
{
    using namespace engine;
    if (!thrownPill) return;
    // Tested once, at landing, with the pill shrunk to 0.3 of its size; crossing the bacterium in
    // mid-flight does not count.
    if (thrownPill->boundingBox().intersects(bacterium->boundingBox())) {
        shakeEyes();
        if (hitEffect) {
            hitEffect->stopSystem();
            hitEffect->removeFromParent(true);
        }
        Size body = bacterium->contentSize();
        hitEffect = ParticleSystem::create("Particles/BacteriaHit.plist");
        hitEffect->setPosition(body.width * 0.5f, body.height * 0.7f);
        hitEffect->setPositionType(ParticleSystem::PositionType::Grouped);
        bacterium->addChild(hitEffect, 0, hitEffectTag);

        --hitsNeeded;
        --life;
        lifeLabel->setString(lifeText(life));
        // Stopping the sweep keeps it from competing with the tumble for the position.
        // Unscheduling the clock keeps a loss from arriving before the tumble has reported the
        // win.
        if (!finished && hitsNeeded < 1) {
            finished = true;
            bacterium->stopAllActions();
            bacteriaDies();
            unscheduleAllSelectors();
        }
    }
    thrownPill->removeFromParent(true);
}

void PillThrowScene::shakeEyes()
{
    using namespace engine;
    showFace(angryFace);
    float centre = bacterium->contentSize().width * 0.5f;
    float eyeWidth = eye->contentSize().width;
    float y = eye->position().y;
    // A hit during a shake cancels the old sequence along with its setsmile, so the angry face
    // lasts until the newest shake ends, 0.6 s after the last hit.
    eye->stopAllActions();
    eye->setPosition(centre, y);
    Ref<Action> shake =
        Sequence::create(MoveTo::create(0.05f, Vec2(centre + eyeWidth * 0.5f, y)),
                         MoveTo::create(0.1f, Vec2(centre - eyeWidth, y)), MoveTo::create(0.05f, Vec2(centre, y)));
    eye->runAction(Sequence::create(Repeat::create(refCast<FiniteTimeAction>(shake), 3),
                                    CallFunc::create([this] { setsmile(); })));
}

void PillThrowScene::setsmile() { showFace(happyFace); }

void PillThrowScene::showFace(const char* picture)
{
    face->setTexture(engine::TextureCache::instance().addImage(picture));
    face->setFile(picture);
}

// The bacterium falls end over end, turning half a circle about its lower edge, then half about
// its upper edge. Three such turns take 3 × 0.85 = 2.55 s, and then the win is reported.
void PillThrowScene::bacteriaDies()
{
    using namespace engine;
    SoundManager::sharedSoundManager().playFallingYell();
    setBottomAnchor();
    std::vector<Ref<FiniteTimeAction>> steps;
    for (int turn = 0; turn < tumbleTurns; ++turn) {
        steps.push_back(EaseSineInOut::create(RotateBy::create(0.5f, 180)));
        steps.push_back(CallFunc::create([this] { setTopAnchor(); }));
        steps.push_back(EaseSineInOut::create(RotateBy::create(0.35f, 180)));
        steps.push_back(CallFunc::create([this] { setBottomAnchor(); }));
    }
    steps.push_back(CallFunc::create([this] { BacteriaActionEnded(); }));
    bacterium->runAction(Sequence::create(std::move(steps)));
}

void PillThrowScene::setBottomAnchor() { bacterium->setAnchorPoint({0.5f, 0.0f}); }

void PillThrowScene::setTopAnchor()
{
    bacterium->setAnchorPoint({0.5f, 1.0f});
    // After the half turn the upper edge lies one height below the old pivot. Moving down two
    // heights puts the new pivot exactly there, so the picture stays still. With height 100 and
    // position 700, the upper edge is at 600; the new position 500 plus 100 gives the same 600.
    bacterium->setPosition(bacterium->position() - engine::Vec2(0, 2 * bacterium->contentSize().height));
}

void PillThrowScene::BacteriaActionEnded() { endScene(true); }

// The number is shown before it is lowered, so the first tick repeats the opening one. Counting
// from 3, the ticks show 3, 2, 1 and 0, and the fifth ends the game as a loss.
void PillThrowScene::startTimer()
{
    if (secondsLeft < 0) {
        onTimerFinished();
        return;
    }
    timerLabel->setString(std::to_string(secondsLeft));
    --secondsLeft;
}

void PillThrowScene::onTimerFinished()
{
    endScene(false);
    unscheduleAllSelectors();
}

void PillThrowScene::endScene(bool won) { updatePatientState(won); }
