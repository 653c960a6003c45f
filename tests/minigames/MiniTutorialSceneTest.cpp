#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "MiniGameFixture.h"
#include "engine/Label.h"
#include "engine/Transition.h"
#include "floors/BaseGameScene.h"
#include "floors/MiniGameFactory.h"
#include "floors/SceneFactory.h"
#include "minigames/BoneScene.h"
#include "minigames/EyeCheckupScene.h"
#include "minigames/InjectionScene.h"
#include "minigames/MiniTutorialScene.h"
#include "state/GameManager.h"

namespace {

class MiniTutorialSceneTest : public MiniGameFixture {
protected:
    MiniTutorialScene& open(int number)
    {
        run(MiniTutorialScene::scene(number));
        auto* intro = shownScreen<MiniTutorialScene>();
        EXPECT_NE(intro, nullptr);
        return *intro;
    }
    int clicks() { return effectCount("Sounds/btn_click.wav"); }
    // The intro of game `number` for patient 1, once what it listed for the game is open and drawn.
    void openWithPreloadsDone(int number)
    {
        treat(1);
        open(number);
        advance(1);
        engine::Label::finishPreloadingFonts();
    }
};

}  // namespace

// Everything that differs between the six intros, and the card's slide: it starts just above
// the top edge and rests 70 adjusted points below it, the red caption riding along.
TEST_F(MiniTutorialSceneTest, EachGameShowsItsBackgroundCardAndStroke)
{
    struct Case {
        int number;
        const char* background;
        const char* card;
        // Fractions of the card's size, not points: {0.5, 0.1} on a card 400 wide and 300 high
        // means (200, 30).
        engine::Vec2 start, end;
    };
    // Games 1 and 3 share a background picture, so only the card and the stroke tell their intros
    // apart.
    const Case cases[] = {
        {1,
         "Minigames/PillMaze/background.png",
         "Tutorial/Minigames/maze_tutorial.png",
         {0.05f, 0.85f},
         {0.25f, 0.48f}},
        {2, "Minigames/PillThrow/bg.png", "Tutorial/Minigames/throw_tutorial.png", {0.5f, 0.1f}, {0.3f, 0.65f}},
        {3, "Minigames/PillMaze/background.png", "Tutorial/Minigames/tummy_tutorial.png", {0.8f, 0.2f}, {0.3f, 0.3f}},
        {4, "Minigames/Eyecheckup/Background.png", "Tutorial/Minigames/eye_tutorial.png", {0.8f, 0.8f}, {0.8f, 0.2f}},
        {5,
         "Minigames/Injection/Background.png",
         "Tutorial/Minigames/injection_tutorial.png",
         {0.85f, 0.2f},
         {0.2f, 0.2f}},
        {6, "Minigames/BoneFixing/bg.png", "Tutorial/Minigames/bone_tutorial.png", {0.25f, 0.35f}, {0.8f, 0.35f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        MiniTutorialScene& intro = open(c.number);
        ASSERT_TRUE(intro.background && intro.card);
        EXPECT_EQ(intro.background->file(), c.background);
        EXPECT_EQ(intro.card->file(), c.card);
        EXPECT_EQ(intro.card->parent(), intro.background.get());
        engine::Size size = intro.card->contentSize();
        engine::Size frame = intro.backgroundSize;
        EXPECT_NEAR(intro.pointerStart.x, size.width * c.start.x, 1e-3f);
        EXPECT_NEAR(intro.pointerStart.y, size.height * c.start.y, 1e-3f);
        EXPECT_NEAR(intro.pointerEnd.x, size.width * c.end.x, 1e-3f);
        EXPECT_NEAR(intro.pointerEnd.y, size.height * c.end.y, 1e-3f);
        EXPECT_NEAR(intro.card->position().x, frame.width * 0.5f, 1e-3f);
        // The position is the card's centre, so this keeps its bottom edge no more than 20 points
        // inside the top of the frame. For a 400-high card in a 768-high frame, y must be above
        // 768 + 200 - 20 = 948.
        EXPECT_GT(intro.card->position().y, frame.height + size.height * 0.5f - 20) << "just above the top edge";
        EXPECT_TRUE(intro.isTouchEnabled());

        // The caption is found as the card's first child, so adding another child before it would
        // break this lookup.
        auto* caption = dynamic_cast<engine::Label*>(intro.card->children().front().get());
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->string(), "Touch to continue ...");
        EXPECT_EQ(caption->fontName(), "Arial");
        EXPECT_FLOAT_EQ(caption->fontSize(), GameManager::getWidthAdjustedPoint(20));
        EXPECT_EQ(caption->color(), (engine::Color3B{255, 0, 0}));
        EXPECT_EQ(caption->position(), engine::Vec2(size.width * 0.5f, size.height * 0.05f));

        advance(1.0);
        EXPECT_NEAR(intro.card->position().y,
                    frame.height - size.height * 0.5f - GameManager::getHeightAdjustedPoint(70), 1e-2f);
        ASSERT_TRUE(intro.pointer);
        EXPECT_EQ(intro.pointer->file(), "Tutorial/pointer_hand.png");
        EXPECT_EQ(intro.pointer->parent(), intro.card.get());
        director().reset();
    }
}

// Without a touch the hand strokes three times and the mini-game opens 7.8 s after the intro
// began, through a 2 s fade through white, with one click.
TEST_F(MiniTutorialSceneTest, WithoutATouchTheGameOpensAfterSevenPointEightSeconds)
{
    MiniTutorialScene& intro = open(6);
    // One second of slide and 2.1 s up to the end of the first stroke, less a sixtieth to look
    // just before the hand moves on.
    advance(1.0 + 2.1 - 1.0 / 60);
    EXPECT_NEAR(intro.pointer->position().x, intro.pointerEnd.x, 1.0f) << "end of the first stroke";
    // Together the two advances come to 7.8 s less two sixtieths: nothing may have opened or
    // clicked yet, and the single frame() below must start the fade.
    advance(7.8 - 3.1 - 1.0 / 60);
    EXPECT_EQ(transition(), nullptr);
    EXPECT_EQ(clicks(), 0);
    frame();
    ASSERT_NE(incomingScreen<BoneScene>(), nullptr);
    auto* fade = dynamic_cast<engine::TransitionFade*>(transition());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->duration(), 2.0f);
    EXPECT_EQ(fade->color(), (engine::Color3B{255, 255, 255}));
    EXPECT_EQ(clicks(), 1);
    advance(2.0);
    EXPECT_NE(shownScreen<BoneScene>(), nullptr);
    EXPECT_EQ(clicks(), 1);
}

// A touch at any moment skips the rest once: the slide stops where it is, no hand follows,
// the demonstration's own end opens nothing more, and later touches do nothing.
TEST_F(MiniTutorialSceneTest, TheFirstTouchOpensTheGameOnceWhateverThePhase)
{
    struct Case {
        const char* phase;
        double at;
        bool handShown;
    };
    // The times are when the touch comes, counted from the intro's start. The hand appears after
    // the one-second slide, so a touch at 0.5 s must leave the pointer null.
    const Case cases[] = {{"card sliding in", 0.5, false},
                          {"hand demonstrating", 4.0, true},
                          {"last moments of the pause", 7.8 - 2.0 / 60, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase);
        // clicks() counts over the whole life of the audio, so each case needs a fresh one;
        // otherwise the second case would already start at 1.
        SoundManager::resetForTests();
        engine::Audio::setInstance(nullptr);
        MiniTutorialScene& intro = open(6);
        advance(c.at - 1.0 / 60);
        // Taken by value before the tap. In the first case the card is still moving here, so an
        // equal position a frame later proves that the slide was stopped.
        engine::Vec2 cardAt = intro.card->position();

        tap(10, 10);
        EXPECT_FALSE(intro.isTouchEnabled());
        EXPECT_EQ(clicks(), 1);
        EXPECT_EQ(bool(intro.pointer), c.handShown);
        // Touches go off and the click sounds within the tap itself, while the transition is
        // looked for only after the next frame.
        frame();
        engine::TransitionScene* fade = transition();
        ASSERT_NE(fade, nullptr);
        EXPECT_NE(incomingScreen<BoneScene>(), nullptr);
        EXPECT_EQ(intro.card->position(), cardAt) << "the slide stopped";

        // A second touch during the fade. In the last case this second also carries the clock past
        // 7.8 s, when the demonstration would have ended by itself; the same transition object and
        // an unchanged click count show that neither opened anything.
        tap(10, 10);
        advance(1.0);
        EXPECT_EQ(transition(), fade) << "no second replacement";
        EXPECT_EQ(clicks(), 1);
        // Completes the 2 s fade; shownScreen() gives null as long as a transition is running.
        advance(1.0);
        EXPECT_NE(shownScreen<BoneScene>(), nullptr);
        director().reset();
    }
}

// The floors open the intro through the factory; a number without a mini-game opens nothing
// and only clicks.
TEST_F(MiniTutorialSceneTest, TheFactoryOpensIntrosOfGamesThatExist)
{
    EXPECT_TRUE(makeMiniTutorialScene(6));
    EXPECT_FALSE(makeMiniTutorialScene(0));
    EXPECT_FALSE(makeMiniTutorialScene(7));

    // An intro without a game can still be created and run, but it has no background. Calling
    // startMiniGame() directly checks the click and the missing transition without depending on
    // touches.
    MiniTutorialScene& intro = open(9);
    EXPECT_FALSE(intro.background);
    intro.startMiniGame();
    frame();
    EXPECT_EQ(transition(), nullptr);
    EXPECT_EQ(clicks(), 1);
}

// Each intro opens its own game; "Eye Drops" opens the eye test, which leads on to the drops.
TEST_F(MiniTutorialSceneTest, EachIntroOpensItsGame)
{
    struct Case {
        int number;
        std::function<bool()> opened;
    };
    const Case cases[] = {
        {4, [this] { return incomingScreen<EyeCheckupScene>() != nullptr; }},
        {5, [this] { return incomingScreen<InjectionScene>() != nullptr; }},
        {6, [this] { return incomingScreen<BoneScene>() != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        // The factory is only asked whether it knows the number; the intro that is run and tapped
        // comes from open().
        EXPECT_TRUE(makeMiniTutorialScene(c.number));
        open(c.number);
        tap(10, 10);
        frame();
        EXPECT_TRUE(c.opened());
        director().reset();
    }
}

// An intro opens the fonts its game draws at sizes no other screen uses (the pill throw's HUD,
// the eye test's chart), so the frame that builds the game opens none; and for those two games
// it has the texts they open with drawn, so that frame draws none (a label drawing a text
// anew keeps it: the kept texts would grow).
TEST_F(MiniTutorialSceneTest, EachIntroOpensTheFontsItsGameDraws)
{
    for (int number = 1; number <= 6; ++number) {
        SCOPED_TRACE(number);
        openWithPreloadsDone(number);
        const std::size_t opened = engine::Label::openFonts();
        const std::size_t kept = engine::Label::keptTexts();
        run(MiniTutorialScene::miniGameSceneMaker(number)());
        EXPECT_EQ(engine::Label::openFonts(), opened);
        if (number == 2 || number == 4) {
            EXPECT_EQ(engine::Label::keptTexts(), kept);
        }
        director().reset();
    }
}

// The pill throw's and the eye test's countdowns, down to the result screen, show texts their
// intro had drawn: no frame of either game draws one.
TEST_F(MiniTutorialSceneTest, TheTimedGamesDrawNoTextAsTheyCountDown)
{
    // Each game's countdown, and the result screen it then builds.
    const std::pair<int, float> cases[] = {{2, 33}, {4, 63}};
    for (auto [number, seconds] : cases) {
        SCOPED_TRACE(number);
        openWithPreloadsDone(number);
        const std::size_t drawn = engine::Label::textsDrawnOnUse();
        run(MiniTutorialScene::miniGameSceneMaker(number)());
        advance(seconds);
        EXPECT_EQ(game().patients[1]->state, PatientState::Lost);
        EXPECT_EQ(engine::Label::textsDrawnOnUse(), drawn);
        director().reset();
    }
}

// An intro has the result screen's score drawn ahead, for a cure and for a loss: the frame that
// builds the result screen draws no text.
TEST_F(MiniTutorialSceneTest, AnIntroHasTheResultScreensScoreDrawn)
{
    Player& player = *GameManager::sharedGameManager().player;
    player.score = 7;
    openWithPreloadsDone(1);
    const std::size_t kept = engine::Label::keptTexts();
    for (int score : {7, 8}) {
        SCOPED_TRACE(score);
        player.score = score;
        run(makeEndGameScene());
        EXPECT_EQ(engine::Label::keptTexts(), kept);
    }
}
