#include <gtest/gtest.h>

#include <string>

#include "MiniGameFixture.h"
#include "engine/MenuItem.h"
#include "engine/RenderTexture.h"
#include "floors/EndGameScene.h"
#include "minigames/EyeCheckupScene.h"
#include "minigames/EyeDropScene.h"

namespace {

class EyeCheckupSceneTest : public MiniGameFixture {
protected:
    EyeCheckupScene& open()
    {
        treat(1);
        run(EyeCheckupScene::scene());
        auto* scene = shownScreen<EyeCheckupScene>();
        EXPECT_NE(scene, nullptr);
        return *scene;
    }
    /// Runs frames until `seconds` of game time have passed since the screen began.
    void until(double seconds)
    {
        while (director().totalTime() < seconds - 1e-6) frame();
    }
    /// The answer button UP, DOWN, RIGHT or LEFT (0 to 3).
    engine::MenuItem& button(EyeCheckupScene& scene, int index)
    {
        return static_cast<engine::MenuItem&>(*scene.answerMenu->children()[index]);
    }
    /// The button that answers the outlined letter, and one that does not.
    static int rightButton(const EyeCheckupScene& scene)
    {
        const int buttonOf[] = {EyeCheckupScene::RightButton, EyeCheckupScene::DownButton, EyeCheckupScene::LeftButton,
                                EyeCheckupScene::UpButton};
        return buttonOf[scene.currentLetter->getDirection()];
    }
    static int wrongButton(const EyeCheckupScene& scene) { return (rightButton(scene) + 1) % 4; }
    int outlines(EyeCheckupScene& scene)
    {
        int count = 0;
        for (const auto& child : scene.background->children())
            if (dynamic_cast<engine::RenderTexture*>(child.get())) ++count;
        return count;
    }
};

constexpr engine::Color3B white{255, 255, 255}, green{0, 255, 0}, red{255, 0, 0};

}  // namespace

// The chart holds rows of 1 to 4 tumbling E letters in the optotype font, each turned a
// quarter per step of its direction; the labels and the answer buttons sit where they belong.
TEST_F(EyeCheckupSceneTest, TheChartAndItsLabelsAreLaidOut)
{
    EyeCheckupScene& scene = open();
    float width = scene.backgroundSize.width, height = scene.backgroundSize.height;
    EXPECT_EQ(scene.background->file(), "Minigames/Eyecheckup/Background.png");
    EXPECT_EQ(scene.scoreLabel->string(), "0/10");
    EXPECT_EQ(scene.scoreLabel->color(), (engine::Color3B{150, 255, 100}));
    EXPECT_EQ(scene.scoreLabel->position(), engine::Vec2(width * 0.17f, height * 0.75f));
    EXPECT_EQ(scene.timeCaption->string(), "TIME:");
    EXPECT_EQ(scene.timeCaption->color(), (engine::Color3B{0, 0, 0}));
    EXPECT_EQ(scene.timerLabel->string(), "60");
    EXPECT_EQ(scene.timerLabel->color(), red);
    EXPECT_EQ(scene.timerLabel->position(), engine::Vec2(width * 0.21f, height * 0.85f));
    ASSERT_TRUE(scene.exitButton);
    EXPECT_NEAR(scene.exitButton->position().x, width * 0.17f, 1e-3f);
    EXPECT_NEAR(scene.exitButton->position().y, height * 0.75f - 2 * scene.exitButton->contentSize().height, 1e-3f);

    ASSERT_EQ(scene.letters.size(), 10u);
    const float scales[] = {3.0f, 2.4f, 2.4f, 1.8f, 1.8f, 1.8f, 1.2f, 1.2f, 1.2f, 1.2f};
    const int rows[] = {0, 1, 1, 2, 2, 2, 3, 3, 3, 3};
    float base = GameManager::getWidthAdjustedPoint(20);
    for (int i = 0; i < 10; ++i) {
        const LetterE& letter = *scene.letters[i];
        engine::Label& label = *letter.getLabel();
        EXPECT_EQ(letter.getID(), i);
        EXPECT_EQ(letter.getRow(), 0);
        EXPECT_EQ(label.string(), "+");
        EXPECT_NE(label.fontFile().find("Optotypes.ttf"), std::string::npos) << "drawn as an E, not a plus";
        EXPECT_NEAR(label.fontSize(), base * scales[i], 1e-3f);
        EXPECT_EQ(label.color(), (engine::Color3B{71, 71, 71}));
        EXPECT_FLOAT_EQ(label.rotation(), letter.getDirection() * 90.0f);
        EXPECT_GE(letter.getDirection(), 0);
        EXPECT_LE(letter.getDirection(), 3);
        EXPECT_EQ(label.parent(), scene.background.get());
        // every row is centred on the chart's middle
        int row = rows[i];
        float rowMiddle = 0;
        int first = row * (row + 1) / 2;
        for (int j = 0; j <= row; ++j) rowMiddle += scene.letters[first + j]->getLabel()->position().x;
        EXPECT_NEAR(rowMiddle / (row + 1), width * 0.47f, 1e-2f);
        EXPECT_NEAR(label.position().y,
                    scene.letters[0]->getLabel()->position().y - row * GameManager::getHeightAdjustedPoint(170) * 1.1f,
                    1e-2f);
    }
    const char* texts[] = {"UP", "DOWN", "RIGHT", "LEFT"};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(button(scene, k).text(), texts[k]);
        EXPECT_EQ(button(scene, k).position(), scene.buttonBackgrounds[k]->position());
        EXPECT_NEAR(scene.buttonBackgrounds[k]->position().y,
                    height * 0.83f - k * scene.buttonBackgrounds[k]->contentSize().height * 1.1f, 1e-3f);
    }
}

// Until the first outline there is nothing to answer: the buttons stay off. Then a letter is
// outlined every 3 s, the old outline always gone first, with the highlight sound.
TEST_F(EyeCheckupSceneTest, ALetterIsOutlinedEveryThreeSeconds)
{
    EyeCheckupScene& scene = open();
    EXPECT_FALSE(scene.answerMenu->isEnabled());
    tapNode(button(scene, 0));
    EXPECT_EQ(effectCount("Sounds/EyeCheckup/wrong_answer.wav") + effectCount("Sounds/EyeCheckup/correct_answer.wav"),
              0);
    until(3.0 - 1.0 / 60);
    EXPECT_EQ(scene.currentLetter, nullptr);
    EXPECT_EQ(outlines(scene), 0);
    frame();
    ASSERT_NE(scene.currentLetter, nullptr);
    EXPECT_TRUE(scene.answerMenu->isEnabled());
    EXPECT_EQ(outlines(scene), 1);
    EXPECT_EQ(scene.outline->position(), scene.currentLetter->getLabel()->position());
    EXPECT_EQ(effectCount("Sounds/EyeCheckup/word_highlight.wav"), 1);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(scene.buttonBackgrounds[k]->color(), white);

    until(6.0);
    EXPECT_EQ(outlines(scene), 1) << "the previous outline went first";
    EXPECT_EQ(effectCount("Sounds/EyeCheckup/word_highlight.wav"), 2);
}

// One answer counts per outline: a right one turns its button green and scores, a wrong one
// turns red and costs nothing; a second press does nothing until the next outline, which
// clears the colours. Without an answer the next outline leaves them alone.
TEST_F(EyeCheckupSceneTest, OneAnswerPerOutlineAndWrongAnswersCostNothing)
{
    EyeCheckupScene& scene = open();
    until(3.0);
    int right = rightButton(scene);
    tapNode(button(scene, right));
    EXPECT_EQ(scene.buttonBackgrounds[right]->color(), green);
    EXPECT_EQ(scene.scoreLabel->string(), "1/10");
    EXPECT_FALSE(scene.answerMenu->isEnabled());
    tapNode(button(scene, right));
    EXPECT_EQ(scene.correctAnswers, 1);
    EXPECT_EQ(effectCount("Sounds/EyeCheckup/correct_answer.wav"), 1);

    until(6.0);
    EXPECT_TRUE(scene.answerMenu->isEnabled());
    EXPECT_EQ(scene.buttonBackgrounds[right]->color(), white);
    int secondsBefore = scene.secondsLeft;
    int wrong = wrongButton(scene);
    tapNode(button(scene, wrong));
    EXPECT_EQ(scene.buttonBackgrounds[wrong]->color(), red);
    EXPECT_EQ(scene.correctAnswers, 1);
    EXPECT_EQ(scene.scoreLabel->string(), "1/10");
    EXPECT_EQ(scene.secondsLeft, secondsBefore);
    EXPECT_EQ(effectCount("Sounds/EyeCheckup/wrong_answer.wav"), 1);
    tapNode(button(scene, rightButton(scene)));
    EXPECT_EQ(scene.correctAnswers, 1) << "the turn was spent";

    until(9.0);
    until(12.0);
    EXPECT_EQ(scene.buttonBackgrounds[wrong]->color(), white) << "cleared at 9 s, untouched at 12 s";
}

// The tenth right answer wins, even in the last second: both timers stop (the timer label
// keeps its value), and 1 s later the eye drops turn in (rotate-and-zoom, 0.5 s) with a click.
TEST_F(EyeCheckupSceneTest, TheTenthRightAnswerLeadsToTheEyeDrops)
{
    EyeCheckupScene& scene = open();
    for (int turn = 0; turn < 20; ++turn) {
        until(3.0 * (turn + 1));
        // the first ten turns are wasted: the tenth right answer comes at 60 s, the last highlight
        tapNode(button(scene, turn < 10 ? wrongButton(scene) : rightButton(scene)));
    }
    EXPECT_EQ(scene.correctAnswers, 10);
    EXPECT_EQ(scene.scoreLabel->string(), "10/10");
    std::string frozen = scene.timerLabel->string();
    EXPECT_EQ(frozen, "1");
    int clicks = effectCount("Sounds/btn_click.wav");
    until(61.0 - 1.0 / 60);
    EXPECT_EQ(scene.timerLabel->string(), frozen);
    EXPECT_EQ(transition(), nullptr);
    frame();
    frame();
    auto* zoom = dynamic_cast<engine::TransitionRotoZoom*>(transition());
    ASSERT_NE(zoom, nullptr);
    EXPECT_FLOAT_EQ(zoom->duration(), 0.5f);
    EXPECT_NE(incomingScreen<EyeDropScene>(), nullptr);
    EXPECT_EQ(effectCount("Sounds/btn_click.wav"), clicks + 1);
    EXPECT_EQ(game().patients[1]->state, PatientState::InTreatment) << "the eye drops report the result";
    until(64.0);
    EXPECT_EQ(effectCount("Sounds/EyeCheckup/buzzer.wav"), 0);
}

// The timer label counts 60 at the first tick down to 0 at 61 s; the tick at 62 s runs out of
// time: the buzzer, a lost life and the result screen.
TEST_F(EyeCheckupSceneTest, TimeRunsOutAtTheTickAtSixtyTwoSeconds)
{
    EyeCheckupScene& scene = open();
    struct Tick {
        double at;
        const char* label;
    };
    const Tick ticks[] = {{0.5, "60"}, {1.0, "60"}, {2.0, "59"}, {30.0, "31"}, {60.0, "1"}, {61.0, "0"}};
    for (const Tick& tick : ticks) {
        until(tick.at);
        EXPECT_EQ(scene.timerLabel->string(), tick.label) << tick.at;
    }
    until(62.0 - 1.0 / 60);
    EXPECT_EQ(effectCount("Sounds/EyeCheckup/buzzer.wav"), 0);
    EXPECT_EQ(transition(), nullptr);
    frame();
    EXPECT_EQ(effectCount("Sounds/EyeCheckup/buzzer.wav"), 1);
    EXPECT_EQ(game().patients[1]->state, PatientState::Lost);
    EXPECT_EQ(game().player->lives, 2);
    frame();
    EXPECT_NE(incomingScreen<EndGameScene>(), nullptr);
    until(66.0);
    EXPECT_EQ(effectCount("Sounds/EyeCheckup/buzzer.wav"), 1);
}
