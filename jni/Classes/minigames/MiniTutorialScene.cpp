#include "MiniTutorialScene.h"

#include "BoneScene.h"
#include "EyeCheckupScene.h"
#include "InjectionScene.h"
#include "MiniGamePictures.h"
#include "PillMazeScene.h"
#include "PillThrowScene.h"
#include "TummyCleanScene.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/ParticleFileCache.h"
#include "engine/TextureCache.h"
#include "engine/Transition.h"
#include "floors/FloorPictures.h"
#include "floors/HudLayer.h"
#include "state/GameManager.h"
#include "state/SoundManager.h"

namespace {

constexpr engine::Color3B fadeColor{255, 255, 255};
constexpr engine::Color3B captionColor{255, 0, 0};
constexpr const char* captionText = "Touch to continue ...";
constexpr const char* listTextsKey = "preloadGameTexts";
constexpr const char* listLaterTextsKey = "preloadLaterTexts";
constexpr const char* captionFont = "Arial";
// The caption's size in points at the reference width.
constexpr float captionPoints = 20;

// The games whose texts the intro lists: those it opens with, and those it shows later.
struct GameTexts {
    MiniTutorialScene::SceneMaker game;
    void (*openWith)();
    void (*later)();
};
constexpr GameTexts gameTexts[] = {
    {&PillThrowScene::scene, &PillThrowScene::preloadTexts, &PillThrowScene::preloadLaterTexts},
    {&EyeCheckupScene::scene, &EyeCheckupScene::preloadTexts, &EyeCheckupScene::preloadLaterTexts},
};

// What differs between the intros, game numbers 1 to 6 in order. The tummy intro stands on
// the pill maze's background. Pointer points are fractions of the card's size.
struct IntroRow {
    const char* background;
    const char* card;
    engine::Vec2 pointerStart;
    engine::Vec2 pointerEnd;
};
constexpr IntroRow introRows[] = {
    {"Minigames/PillMaze/background.png", "Tutorial/Minigames/maze_tutorial.png", {0.05f, 0.85f}, {0.25f, 0.48f}},
    {"Minigames/PillThrow/bg.png", "Tutorial/Minigames/throw_tutorial.png", {0.5f, 0.1f}, {0.3f, 0.65f}},
    {"Minigames/PillMaze/background.png", "Tutorial/Minigames/tummy_tutorial.png", {0.8f, 0.2f}, {0.3f, 0.3f}},
    {"Minigames/Eyecheckup/Background.png", "Tutorial/Minigames/eye_tutorial.png", {0.8f, 0.8f}, {0.8f, 0.2f}},
    {"Minigames/Injection/Background.png", "Tutorial/Minigames/injection_tutorial.png", {0.85f, 0.2f}, {0.2f, 0.2f}},
    {"Minigames/BoneFixing/bg.png", "Tutorial/Minigames/bone_tutorial.png", {0.25f, 0.35f}, {0.8f, 0.35f}},
};

// The screen each game number opens, numbers 1 to 6 in order.
constexpr MiniTutorialScene::SceneMaker miniGameScenes[] = {
    &PillMazeScene::scene,    // 1 Pill Maze
    &PillThrowScene::scene,   // 2 Pill Throw
    &TummyCleanScene::scene,  // 3 Tummy
    &EyeCheckupScene::scene,  // 4 Eye Drops: the eye test leads on to the drops
    &InjectionScene::scene,   // 5 Injection
    &BoneScene::scene,        // 6 Bone Fixing
};

}  // namespace

engine::Ref<engine::Scene> MiniTutorialScene::scene(int number)
{
    engine::Ref<MiniTutorialScene> intro = create();
    // init takes no number and does not need one, so setting it after create is early enough; the
    // first reader is onEnter.
    if (intro) intro->gameNumber = number;
    return sceneWith(intro);
}

engine::Ref<MiniTutorialScene> MiniTutorialScene::create() { return engine::makeInitialised<MiniTutorialScene>(); }

MiniTutorialScene::SceneMaker MiniTutorialScene::miniGameSceneMaker(int number)
{
    // The table starts at game 1, hence the minus one below. Null is the answer for 0, 7 or a
    // negative number, and startMiniGame relies on it to skip the transition.
    if (number < 1 || number > static_cast<int>(std::size(miniGameScenes))) return nullptr;
    return miniGameScenes[number - 1];
}

bool MiniTutorialScene::init() { return BaseScene::init(); }

void MiniTutorialScene::preloadTexts()
{
    engine::Label::preloadText(captionText, captionFont, GameManager::getWidthAdjustedPoint(captionPoints));
}

void MiniTutorialScene::onEnter()
{
    BaseScene::onEnter();
    startRelavenetTutorial();
    // While the intro shows, the game that follows has its pictures decoded, and so has the
    // result screen it fades to.
    engine::TextureCache& cache = engine::TextureCache::instance();
    cache.preloadAsync(MiniGamePictures::game(gameNumber));
    cache.preloadAsync(FloorPictures::result());
    engine::ParticleFileCache& particleFiles = engine::ParticleFileCache::instance();
    particleFiles.preload(MiniGamePictures::particles(gameNumber));
    particleFiles.preload(FloorPictures::particles());
    // And, in the next frame (this one builds the intro, and the frames draw no listed text
    // before the fade ends anyway), the font sizes that no other screen opens, with the texts
    // drawn at them: the pill throw's HUD, the eye test's HUD, answers and chart; and the result
    // screen's score.
    scheduleOnce(
        listTextsKey, [this](float) { preloadGameTexts(); }, 0);
}

void MiniTutorialScene::preloadGameTexts()
{
    if (const Player* player = GameManager::sharedGameManager().player.get())
        HudLayer::preloadScoreTexts(static_cast<int>(player->score));
    const SceneMaker game = miniGameSceneMaker(gameNumber);
    for (const GameTexts& texts : gameTexts) {
        if (texts.game != game) continue;
        texts.openWith();
        // The texts the game shows later, in the frame after.
        scheduleOnce(
            listLaterTextsKey, [later = texts.later](float) { later(); }, 0);
    }
}

void MiniTutorialScene::startRelavenetTutorial()
{
    switch (gameNumber) {
    case 1: startTutorialMaze(); break;
    case 2: startTutorialThrow(); break;
    case 3: startTutorialTummy(); break;
    case 4: startTutorialEye(); break;
    case 5: startTutorialInjection(); break;
    case 6: startTutorialBone(); break;
    // No card is made for an unknown number. Touches still go on below, so `card` can be null when
    // touchesBegan runs.
    default: break;
    }
    // Touches are on from the start of the slide, so the player can skip before the hand exists.
    setTouchEnabled(true);
}

void MiniTutorialScene::startTutorialMaze() { startTutorial(1); }

void MiniTutorialScene::startTutorialThrow() { startTutorial(2); }

void MiniTutorialScene::startTutorialTummy() { startTutorial(3); }

void MiniTutorialScene::startTutorialEye() { startTutorial(4); }

void MiniTutorialScene::startTutorialInjection() { startTutorial(5); }

void MiniTutorialScene::startTutorialBone() { startTutorial(6); }

void MiniTutorialScene::startTutorial(int number)
{
    // There is no range check here; the callers above pass the constants 1 to 6.
    const IntroRow& row = introRows[number - 1];
    setTutorialBackground(row.background, row.card);
    // The card exists only after setTutorialBackground, so its size cannot be read earlier. The
    // slide has already been started by then, but movePointer reads these points only when it
    // ends. On a card of 400 by 300, game 1 gets a start of (20, 255) and an end of (100, 144).
    engine::Size size = card->contentSize();
    pointerStart = {size.width * row.pointerStart.x, size.height * row.pointerStart.y};
    pointerEnd = {size.width * row.pointerEnd.x, size.height * row.pointerEnd.y};
}

void MiniTutorialScene::setTutorialBackground(const char* backgroundFile, const char* cardFile)
{
    using namespace engine;
    setBackground(backgroundFile);
    float width = backgroundSize.width;
    float height = backgroundSize.height;

    card = Sprite::create(cardFile);
    Size size = card->contentSize();
    card->setPosition(width * 0.5f, height + size.height * 0.5f);
    background->addChild(card);
    // The card comes to rest with its top edge 70 adjusted points below the top.
    card->runAction(Sequence::create(
        MoveBy::create(cardSlideSeconds, Vec2(0, -size.height - GameManager::getHeightAdjustedPoint(70))),
        CallFunc::create([this] { movePointer(); })));

    Ref<Label> caption = Label::create(captionText, captionFont, GameManager::getWidthAdjustedPoint(captionPoints));
    caption->setPosition(size.width * 0.5f, size.height * 0.05f);
    caption->setColor(captionColor);
    card->addChild(caption);
}

void MiniTutorialScene::movePointer()
{
    using namespace engine;
    // The hand is made only now, so it does not show while the card is moving. Until then
    // `pointer` is null, which touchesBegan checks for.
    pointer = Sprite::create("Tutorial/pointer_hand.png");
    pointer->setPosition(pointerStart);
    card->addChild(pointer);
    // The first short move goes to where the hand already is, so it acts as a brief hold; the
    // later ones bring the hand back for the next stroke. The move by zero is a pause. Three times
    // 0.1 + 2.0 plus 0.5 makes 6.8 s, and the 1 s slide brings it to 7.8 s.
    pointer->runAction(
        Sequence::create(MoveTo::create(strokeReturnSeconds, pointerStart), MoveTo::create(strokeSeconds, pointerEnd),
                         MoveTo::create(strokeReturnSeconds, pointerStart), MoveTo::create(strokeSeconds, pointerEnd),
                         MoveTo::create(strokeReturnSeconds, pointerStart), MoveTo::create(strokeSeconds, pointerEnd),
                         MoveBy::create(pauseSeconds, Vec2(0, 0)), CallFunc::create([this] { startMiniGame(); })));
}

void MiniTutorialScene::startMiniGame()
{
    // With no maker, or a maker that returns null, the current screen stays and only the click is
    // heard.
    if (SceneMaker make = miniGameSceneMaker(gameNumber)) {
        if (engine::Ref<engine::Scene> game = make())
            engine::Director::instance().replaceScene(engine::TransitionFade::create(fadeSeconds, game, fadeColor));
    }
    SoundManager::sharedSoundManager().playButtonClick();
}

void MiniTutorialScene::touchesBegan(const engine::TouchSet& touches)
{
    // Without stopping them, the hand's last step would open the mini-game a second time.
    if (card) card->stopAllActions();
    if (pointer) pointer->stopAllActions();
    // Turned off before the 2 s fade begins, so that a second tap during it does not start the
    // game again.
    setTouchEnabled(false);
    startMiniGame();
}
