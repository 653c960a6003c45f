#pragma once

#include "engine/Geometry.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "floors/BaseScene.h"

/// The intro card of every treatment: the mini-game's background, a picture card that slides
/// down from the top, a pointing hand that shows the gesture three times, then the mini-game
/// itself, on its own after 7.8 s or at once on the first touch.
class MiniTutorialScene : public BaseScene {
public:
    /// Builds the screen of one mini-game; each mini-game provides one as its static `scene()`.
    using SceneMaker = engine::Ref<engine::Scene> (*)();

    /// A new screen holding one intro for game `number` (1 to 6).
    static engine::Ref<engine::Scene> scene(int number);
    static engine::Ref<MiniTutorialScene> create();
    /// Has the card's caption, the same on every intro, drawn ahead (engine::Label::preloadText).
    static void preloadTexts();
    /// The builder of game `number`'s screen, or null for a number without a mini-game.
    static SceneMaker miniGameSceneMaker(int number);

    /// BaseScene's init and nothing more.
    bool init() override;
    /// The layer's entry, then startRelavenetTutorial; then has what the game and its result
    /// screen show made ready ahead: pictures and particle files listed now, texts over the next
    /// two frames (preloadGameTexts).
    void onEnter() override;
    /// The start function of the game number, then touches on.
    void startRelavenetTutorial();
    void startTutorialMaze();
    void startTutorialThrow();
    void startTutorialTummy();
    void startTutorialEye();
    void startTutorialInjection();
    void startTutorialBone();
    /// Background, sliding card and its caption.
    void setTutorialBackground(const char* backgroundFile, const char* cardFile);
    /// The pointing hand's three strokes, then startMiniGame.
    void movePointer();
    /// Fades into the mini-game of the game number (2 s through white) and clicks.
    void startMiniGame();

    /// The first touch skips the rest of the intro; the touch's position is not used.
    void touchesBegan(const engine::TouchSet& touches) override;
    void touchesMoved(const engine::TouchSet& touches) override {}
    void touchesEnded(const engine::TouchSet& touches) override {}

    static constexpr float cardSlideSeconds = 1.0f;
    static constexpr float strokeReturnSeconds = 0.1f;
    static constexpr float strokeSeconds = 2.0f;
    static constexpr float pauseSeconds = 0.5f;
    static constexpr float fadeSeconds = 2.0f;

    /// 1 Pill Maze, 2 Pill Throw, 3 Tummy, 4 Eye Drops, 5 Injection, 6 Bone Fixing.
    int gameNumber = 0;
    /// The picture card; a child of the background.
    engine::Ref<engine::Sprite> card;
    /// Where each stroke of the hand starts and ends, in the card's coordinates.
    engine::Vec2 pointerStart;
    engine::Vec2 pointerEnd;
    /// The demonstrating hand once it shows; a child of the card.
    engine::Ref<engine::Sprite> pointer;

private:
    /// Lists the result screen's score and the texts the game that follows opens with, and has
    /// those it shows later listed in the next frame (onEnter has it done in the frame after the
    /// one that builds the intro).
    void preloadGameTexts();
    /// Background, card and pointer stroke of game `number` (1 to 6).
    void startTutorial(int number);
};
