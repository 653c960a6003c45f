#pragma once

#include <vector>

#include "LetterE.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "floors/BaseScene.h"

/// The eye test, first half of the eye-drops treatment: a chart of ten tumbling E letters, one
/// outlined in red every 3 s; the player says with one of four buttons which way it points.
/// Ten right answers within the time lead on to the eye drops; running out of time loses.
/// The answer buttons stay off until the first letter is outlined, since before that there is
/// nothing to answer.
class EyeCheckupScene : public BaseScene {
public:
    /// A new screen holding one new EyeCheckupScene.
    static engine::Ref<engine::Scene> scene();
    static engine::Ref<EyeCheckupScene> create();
    /// Has the fonts of the test opened at its sizes, with the characters it shows, and the
    /// texts it opens with drawn, over the coming frames (engine::Label::preloadFont and
    /// preloadText). The chart alone draws four sizes never used elsewhere, and the frame that
    /// built the test opening them and drawing its texts cost several frames' time.
    static void preloadTexts();
    /// Has the texts the test shows later drawn ahead too, every second of the countdown and
    /// every score, as a frame drawing one cost the time of a few (listed apart: listing them
    /// costs a frame a share of its time).
    static void preloadLaterTexts();

    /// Builds the screen and starts the countdown (every 1 s) and the highlights (every 3 s).
    bool init() override;
    void setDefaultValues();
    /// Score, time caption and timer; moves the exit button under the score.
    void setHUD();
    /// The chart and its four rows of 1, 2, 3 and 4 letters, each facing a random way.
    void setEyeChart();
    /// The four answer buttons on their backgrounds.
    void setOptions();
    /// Outlines a random letter (the same may come twice) and opens the answers again.
    void randomHighlight(float elapsed);
    /// One second of the countdown; the tick after the label showed 0 ends the game.
    void startTimer(float elapsed);
    /// Time is up: the buzzer and a lost treatment.
    void onTimerFinished();
    void btnUpCallback();
    void btnDownCallback();
    void btnRightCallback();
    void btnLeftCallback();
    void correctAnswer();
    void wrongAnswer();
    /// The test is passed: the eye drops come in by rotate-and-zoom (0.5 s).
    void gotoEyeDropsScene();

    /// Directions as the buttons name them (see LetterE).
    enum Direction { Right = 0, Down = 1, Left = 2, Up = 3 };
    /// Indices of `buttonBackgrounds`.
    enum Button { UpButton = 0, DownButton = 1, RightButton = 2, LeftButton = 3 };

    static constexpr const char* chartFont = "fonts/Optotypes.ttf";
    static constexpr float highlightSeconds = 3.0f;
    static constexpr float tickSeconds = 1.0f;
    static constexpr float winDelaySeconds = 1.0f;
    static constexpr float transitionSeconds = 0.5f;

    /// The letter outlined now; null before the first highlight. Not owning (see `letters`).
    LetterE* currentLetter = nullptr;
    /// The red outline of the current letter, a child of the background.
    engine::Ref<engine::Node> outline;
    int answersNeeded = 10;
    int correctAnswers = 0;
    int secondsLeft = 60;
    engine::Ref<engine::Label> scoreLabel;
    engine::Ref<engine::Label> timerLabel;
    engine::Ref<engine::Label> timeCaption;
    /// UP, DOWN, RIGHT, LEFT.
    std::vector<engine::Ref<engine::Sprite>> buttonBackgrounds;
    std::vector<engine::Ref<LetterE>> letters;
    engine::Ref<engine::Menu> answerMenu;

private:
    void answer(Button button, Direction direction);
    void stopTimers();
};
