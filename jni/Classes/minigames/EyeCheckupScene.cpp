/*
 * Runs a timed quiz on two repeating timers: one counts down, the other outlines a random letter
 * and opens the answer buttons. A button press goes through answer, which closes the buttons until
 * the next highlight and compares the pressed direction with that of the current letter. The tenth
 * right answer stops both timers and, after a delay, swaps in the eye drops scene; running out of
 * time reports a lost treatment instead. The preload functions work from the same texts and size
 * constants as the screen, so what they prepare is what gets shown.
 */
#include "EyeCheckupScene.h"

#include <array>
#include <string>
#include <vector>

#include "EyeDropScene.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/MenuItem.h"
#include "engine/Random.h"
#include "engine/RenderTexture.h"
#include "engine/Transition.h"
#include "state/GameManager.h"
#include "state/SoundManager.h"

namespace {

constexpr engine::Color3B scoreColor{150, 255, 100};
constexpr engine::Color3B red{255, 0, 0};
constexpr engine::Color3B green{0, 255, 0};
constexpr engine::Color3B buttonTextColor{71, 71, 71};
constexpr const char* highlightTimer = "randomHighlight";
constexpr const char* countdownTimer = "startTimer";

// scoreText(3, 10) gives "3/10". The label and the preloads both use it, so their strings stay
// identical.
std::string scoreText(int correct, int needed) { return std::to_string(correct) + "/" + std::to_string(needed); }

// The HUD's and the answers' sizes, in points at the reference width.
constexpr float scorePoints = 40, captionPoints = 15, answerPoints = 30;
constexpr int chartRows = 4;
constexpr int answersToPass = 10, startingSeconds = 60;
constexpr const char* answerTexts[] = {"UP", "DOWN", "RIGHT", "LEFT"};

// The points of each row's letters, largest first.
std::array<float, chartRows> chartLetterPoints()
{
    std::array<float, chartRows> points{};
    // The scale runs 3.0, 2.4, 1.8, 1.2, which makes the rows 60, 48, 36 and 24 points before the
    // width adjustment.
    float scale = 3.0f;
    for (float& row : points) {
        row = GameManager::getWidthAdjustedPoint(20) * scale;
        scale -= 0.6f;
    }
    return points;
}

}  // namespace

engine::Ref<engine::Scene> EyeCheckupScene::scene() { return sceneWith(create()); }

engine::Ref<EyeCheckupScene> EyeCheckupScene::create() { return engine::makeInitialised<EyeCheckupScene>(); }

void EyeCheckupScene::preloadTexts()
{
    using engine::Label;
    // These sizes must go through the same adjustment as in setHUD and setOptions; text prepared
    // at another size would not be the text shown.
    const float score = GameManager::getWidthAdjustedPoint(scorePoints);
    const float caption = GameManager::getWidthAdjustedPoint(captionPoints);
    const float answer = GameManager::getWidthAdjustedPoint(answerPoints);
    Label::preloadFont("Arial", score, "0123456789/");
    Label::preloadFont("Arial", caption, "TIME:");
    Label::preloadFont("", answer, "UPDOWNRIGHTLEFT");
    for (float points : chartLetterPoints()) Label::preloadFont(chartFont, points, "+");
    Label::preloadText(scoreText(0, answersToPass), "Arial", score);
    Label::preloadText("TIME:", "Arial", caption);
    Label::preloadText(std::to_string(startingSeconds), "Arial", score);
    Label::preloadTexts({std::begin(answerTexts), std::end(answerTexts)}, "", answer);
    for (float points : chartLetterPoints()) Label::preloadText("+", chartFont, points);
}

void EyeCheckupScene::preloadLaterTexts()
{
    const float score = GameManager::getWidthAdjustedPoint(scorePoints);
    std::vector<std::string> later;
    // Starts at 59 and, for the scores, at 1, because preloadTexts already covers "60" and "0/10".
    // That leaves 60 countdown texts and 10 scores.
    for (int seconds = startingSeconds - 1; seconds >= 0; --seconds) later.push_back(std::to_string(seconds));
    for (int correct = 1; correct <= answersToPass; ++correct) later.push_back(scoreText(correct, answersToPass));
    engine::Label::preloadTexts(later, "Arial", score);
}

bool EyeCheckupScene::init()
{
    if (!BaseScene::init()) return false;
    setBackground("Minigames/Eyecheckup/Background.png");
    // The counters must be set before setHUD prints them, and the exit button must exist before
    // setHUD moves it and replaces its callback.
    setDefaultValues();
    addExitButton();
    setHUD();
    setEyeChart();
    setOptions();
    schedule(
        countdownTimer, [this](float elapsed) { startTimer(elapsed); }, tickSeconds);
    schedule(
        highlightTimer, [this](float elapsed) { randomHighlight(elapsed); }, highlightSeconds);
    return true;
}

void EyeCheckupScene::setDefaultValues()
{
    answersNeeded = answersToPass;
    correctAnswers = 0;
    secondsLeft = startingSeconds;
    // answer finds a background by its index, 0 to 3, so sprites left from an earlier run would be
    // coloured instead of the new ones.
    buttonBackgrounds.clear();
    letters.clear();
}

void EyeCheckupScene::setHUD()
{
    using namespace engine;
    float width = backgroundSize.width;
    float height = backgroundSize.height;

    scoreLabel = Label::create(scoreText(correctAnswers, answersNeeded), "Arial",
                               GameManager::getWidthAdjustedPoint(scorePoints));
    scoreLabel->setPosition(width * 0.17f, height * 0.75f);
    scoreLabel->setColor(scoreColor);
    background->addChild(scoreLabel);

    timeCaption = Label::create("TIME:", "Arial", GameManager::getWidthAdjustedPoint(captionPoints));
    timeCaption->setPosition(width * 0.15f, height * 0.85f);
    timeCaption->setColor(colors::black);
    background->addChild(timeCaption);

    timerLabel = Label::create(std::to_string(secondsLeft), "Arial", GameManager::getWidthAdjustedPoint(scorePoints));
    timerLabel->setPosition(width * 0.21f, height * 0.85f);
    timerLabel->setColor(red);
    background->addChild(timerLabel);

    if (exitButton) {
        // The button lines up with the score and sits two of its own heights below it.
        exitButton->setPosition(scoreLabel->position().x,
                                scoreLabel->position().y - 2 * exitButton->contentSize().height);
        // The timers run on through the fade to the result screen; left running, the countdown
        // could report the loss a second time.
        exitButton->setCallback([this](engine::MenuItem&) {
            stopTimers();
            exitButtonClicked();
        });
    }
}

void EyeCheckupScene::setEyeChart()
{
    using namespace engine;
    float width = backgroundSize.width;
    float height = backgroundSize.height;

    Ref<Sprite> chart = Sprite::create("Minigames/Eyecheckup/E_Chart_BG.png");
    chart->setPosition(width * 0.47f, height * 0.5f);
    background->addChild(chart);

    float dx = GameManager::getWidthAdjustedPoint(60);
    float dy = GameManager::getHeightAdjustedPoint(170);
    float y0 = chart->position().y + chart->contentSize().height * 0.3f;
    float x0 = width * 0.47f;
    const std::array<float, chartRows> letterPoints = chartLetterPoints();
    int id = 0;
    for (int row = 0; row < chartRows; ++row) {
        for (int j = 0; j <= row; ++j) {
            // The two low bits give 0 to 3, the values of the Direction enum that answer later
            // compares with.
            int direction = static_cast<int>(random32() & 3u);
            Ref<LetterE> letter = LetterE::create(id++, letterPoints[row], direction, 0, chartFont);
            // A letter that could not be made leaves a gap in its row and uses up its id;
            // highlights choose only among the letters stored.
            if (!letter) continue;
            Vec2 at = row == 0 ? Vec2(x0, y0)
                               : Vec2(x0 + static_cast<float>(j) * dx * 1.2f, y0 - static_cast<float>(row) * dy * 1.1f);
            letter->getLabel()->setPosition(at);
            letters.push_back(letter);
            background->addChild(letter->label);
        }
        // Letters stand 1.2 dx apart, so moving the start left by half of that per row keeps each
        // row centred: row 1 lies at -0.6 and +0.6 dx, row 2 at -1.2, 0 and +1.2 dx.
        x0 -= dx * 0.6f;
    }
}

void EyeCheckupScene::setOptions()
{
    using namespace engine;
    float width = backgroundSize.width;
    float height = backgroundSize.height;

    struct Option {
        const char* text;
        void (EyeCheckupScene::*callback)();
    };
    // The backgrounds are stored in this order, which must match the Button enum. It differs from
    // the Direction values: RIGHT is button 2 but direction 0.
    const Option options[] = {{answerTexts[0], &EyeCheckupScene::btnUpCallback},
                              {answerTexts[1], &EyeCheckupScene::btnDownCallback},
                              {answerTexts[2], &EyeCheckupScene::btnRightCallback},
                              {answerTexts[3], &EyeCheckupScene::btnLeftCallback}};
    std::vector<Ref<MenuItem>> items;
    for (int k = 0; k < 4; ++k) {
        Ref<Sprite> back = Sprite::create("Minigames/Eyecheckup/Btn_BG.png");
        // Each step down is 1.1 button heights, leaving a gap of a tenth of a button.
        back->setPosition(width * 0.8f, height * 0.83f - static_cast<float>(k) * (back->contentSize().height * 1.1f));
        background->addChild(back);
        buttonBackgrounds.push_back(back);

        Ref<Label> text = Label::create(options[k].text, "", GameManager::getWidthAdjustedPoint(answerPoints));
        text->setColor(buttonTextColor);
        // Copied out of the local table, which no longer exists when the button is pressed.
        auto callback = options[k].callback;
        Ref<MenuItemLabel> item = MenuItemLabel::create(text, [this, callback](MenuItem&) { (this->*callback)(); });
        item->setPosition(back->position());
        items.push_back(item);
    }
    answerMenu = Menu::create(items);
    // With the menu at the origin, the items can take over the positions of their background
    // sprites unchanged.
    answerMenu->setPosition(0, 0);
    // Nothing is outlined yet: the first highlight opens the answers.
    answerMenu->setEnabled(false);
    background->addChild(answerMenu);
}

void EyeCheckupScene::randomHighlight(float)
{
    // A closed menu means the last letter was answered or none was outlined yet. Only then can a
    // button still carry its green or red tint; an unanswered letter leaves the menu open and the
    // buttons white.
    if (!answerMenu->isEnabled()) {
        answerMenu->setEnabled(true);
        for (const auto& back : buttonBackgrounds) back->setColor(engine::colors::white);
    }
    // The old outline is a child of the background and would stay on the chart beside the new one.
    if (outline) {
        outline->removeFromParent();
        outline = nullptr;
    }
    // An empty list would make the modulo below divide by zero. currentLetter then stays null,
    // which answer checks for.
    if (letters.empty()) return;
    currentLetter = letters[engine::random32() % letters.size()].get();
    engine::Label& label = *currentLetter->getLabel();
    outline = createStroke(label, 2, red, 200);
    if (outline) {
        background->addChild(outline);
        // The outline goes behind its letter: the letter moves to the end of its z-order.
        background->reorderChild(&label, label.zOrder());
    }
    SoundManager::sharedSoundManager().playHighlight();
}

void EyeCheckupScene::startTimer(float)
{
    // Counting from 60, the first tick prints 60, the 61st prints 0 and leaves -1, and the 62nd
    // ends the game here.
    if (secondsLeft < 0) {
        onTimerFinished();
        return;
    }
    timerLabel->setString(std::to_string(secondsLeft));
    --secondsLeft;
}

void EyeCheckupScene::onTimerFinished()
{
    SoundManager::sharedSoundManager().playBuzzer();
    // secondsLeft stays at -1, so a countdown left running would report the loss again on its next
    // tick.
    stopTimers();
    updatePatientState(false);
}

void EyeCheckupScene::stopTimers()
{
    // Both timers are removed by the names init scheduled them under, so the shared constants must
    // be used in both places.
    unschedule(countdownTimer);
    unschedule(highlightTimer);
}

void EyeCheckupScene::btnUpCallback() { answer(UpButton, Up); }

void EyeCheckupScene::btnDownCallback() { answer(DownButton, Down); }

void EyeCheckupScene::btnRightCallback() { answer(RightButton, Right); }

void EyeCheckupScene::btnLeftCallback() { answer(LeftButton, Left); }

// The two arguments number the same choice differently: `button` picks the background to tint,
// `direction` is checked against the letter. A pair that does not belong together would colour the
// wrong button.
void EyeCheckupScene::answer(Button button, Direction direction)
{
    // One answer per highlight.
    answerMenu->setEnabled(false);
    if (!currentLetter) return;
    if (currentLetter->getDirection() == direction) {
        buttonBackgrounds[button]->setColor(green);
        correctAnswer();
    } else {
        buttonBackgrounds[button]->setColor(red);
        wrongAnswer();
    }
}

void EyeCheckupScene::correctAnswer()
{
    SoundManager::sharedSoundManager().playCorrectAnswer();
    ++correctAnswers;
    scoreLabel->setString(scoreText(correctAnswers, answersNeeded));
    if (correctAnswers == answersNeeded) {
        // Stopped before the one-second wait: the countdown could otherwise still lose the game,
        // and a highlight could reopen the answers and let the score pass 10/10.
        stopTimers();
        answerMenu->setEnabled(false);
        // Passed: leaving now would report a loss and still open the eye drops.
        if (exitButton) exitButton->setEnabled(false);
        scheduleOnce(
            "gotoEyeDropsScene", [this](float) { gotoEyeDropsScene(); }, winDelaySeconds);
    }
}

// No point is taken away. The cost is time, since answer has closed the buttons until the next
// highlight, up to 3 s later.
void EyeCheckupScene::wrongAnswer() { SoundManager::sharedSoundManager().playWrongAnswer(); }

void EyeCheckupScene::gotoEyeDropsScene()
{
    if (engine::Ref<engine::Scene> drops = EyeDropScene::scene())
        engine::Director::instance().replaceScene(engine::TransitionRotoZoom::create(transitionSeconds, drops));
    SoundManager::sharedSoundManager().playButtonClick();
}
