/*
 * Checks what BaseScene gives the screens built on it: background layout, the fold-out HUD menu,
 * the exit button, the end of a mini-game and the device keys. Most tests build a bare BaseScene,
 * run it inside a scene, tap its nodes and step time with advance and frame. Results are read from
 * the screen's public fields and from the game, store, audio and director objects that the fixture
 * hands out. A change of scene shows up a frame after the tap that asked for it, so the tests call
 * frame before they look at the running scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ScreenFixture.h"
#include "ads/AdNetworkId.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "floors/BaseScene.h"
#include "floors/MainMenuScene.h"
#include "floors/SceneFactory.h"

namespace {

using engine::Vec2;

class BaseSceneTest : public ScreenFixture {
protected:
    /// A screen with a background and the HUD menu, running.
    BaseScene& hudScreen()
    {
        // This Ref ends with the method, so the reference returned is good just as long as the
        // running scene holds the screen.
        engine::Ref<BaseScene> screen = BaseScene::create();
        // The background comes first: the HUD menu becomes its child, and the buttons are placed
        // by fractions of its size.
        screen->setBackground("1_WaitingRoom/waiting_background.png");
        screen->showMenuHUD();
        run(BaseScene::sceneWith(screen));
        return *screen;
    }

    // The spot shared by the three HUD buttons while the menu is closed. On a 1000 × 800
    // background it is (80, 720), near the top left corner, as y grows upwards.
    static Vec2 menuSpot(const BaseScene& screen)
    {
        engine::Size size = screen.background->contentSize();
        return {size.width * 0.08f, size.height * 0.9f};
    }

    // Positions come from float products, so each axis may differ by 0.001 instead of having to
    // match exactly.
    static void expectNear(Vec2 actual, Vec2 expected)
    {
        EXPECT_NEAR(actual.x, expected.x, 1e-3f);
        EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    }

    // An item without a normal image gives an empty string, so the comparison fails with a
    // readable message and no null pointer is followed.
    static std::string picture(const engine::MenuItemImage& item)
    {
        return item.normalImage() ? item.normalImage()->imagePath() : std::string();
    }
};

}  // namespace

TEST_F(BaseSceneTest, BackgroundIsCentredAndItsSizeBecomesTheLayoutFrame)
{
    director().setFrameSize({1280, 800});
    // The scale is 768 / 800, so a picture 768 pixels high comes out at 768 / 0.96 = 800 points,
    // the height of the frame.
    director().setContentScaleFactor(0.96f);
    engine::Ref<BaseScene> screen = BaseScene::create();
    screen->setBackground("0_MainMenu/bg.png");

    ASSERT_TRUE(screen->background);
    EXPECT_EQ(screen->background->parent(), screen.get());
    EXPECT_EQ(screen->background->zOrder(), 0);
    expectNear(screen->background->position(), {640, 400});
    // Other items are placed by fractions of backgroundSize, so it has to agree with the sprite
    // itself.
    EXPECT_EQ(screen->backgroundSize, screen->background->contentSize());
    // The pictures are drawn for a screen 768 pixels high: the background fills the height.
    EXPECT_NEAR(screen->backgroundSize.height, 800, 1e-2f);
}

TEST_F(BaseSceneTest, HudMenuStartsClosedWithOnlyTheMenuButtonShown)
{
    BaseScene& screen = hudScreen();
    ASSERT_TRUE(screen.hudMenu);
    EXPECT_EQ(screen.hudMenu->parent(), screen.background.get());
    EXPECT_EQ(screen.hudMenu->zOrder(), 20);
    EXPECT_EQ(screen.hudMenu->position(), Vec2(0, 0));
    ASSERT_EQ(screen.hudMenu->children().size(), 3u);
    // The buttons lie on one spot while closed, so their order in the menu matters: menuButton
    // comes last, after the two that fold away beneath it.
    EXPECT_EQ(screen.hudMenu->children()[0].get(), screen.homeButton.get());
    EXPECT_EQ(screen.hudMenu->children()[1].get(), screen.soundButton.get());
    EXPECT_EQ(screen.hudMenu->children()[2].get(), screen.menuButton.get());

    EXPECT_EQ(picture(*screen.menuButton), "HUD/Menu.png");
    EXPECT_EQ(picture(*screen.soundButton), "HUD/Sound.png");
    EXPECT_EQ(picture(*screen.homeButton), "HUD/Home.png");
    for (auto* button : {screen.menuButton.get(), screen.soundButton.get(), screen.homeButton.get()})
        expectNear(button->position(), menuSpot(screen));
    EXPECT_TRUE(screen.menuButton->isVisible());
    EXPECT_FALSE(screen.soundButton->isVisible());
    EXPECT_FALSE(screen.homeButton->isVisible());
    EXPECT_FALSE(screen.hudMenuOpen);
    EXPECT_FALSE(screen.soundOn);
}

TEST_F(BaseSceneTest, FirstTapDropsTheButtonsDownAndTheSecondFoldsThemAway)
{
    BaseScene& screen = hudScreen();
    Vec2 spot = menuSpot(screen);
    // Drop distances are measured in button heights: with a button 100 high, the sound button ends
    // 110 below the spot and the home button 220 below.
    float step = screen.soundButton->contentSize().height;

    tapNode(*screen.menuButton);
    EXPECT_TRUE(screen.hudMenuOpen);
    EXPECT_TRUE(screen.soundButton->isVisible());
    EXPECT_TRUE(screen.homeButton->isVisible());
    // One frame lets the animation take its first step. The limit of 30 out of 255 leaves room for
    // that step but catches buttons that start opaque.
    frame();
    EXPECT_LT(screen.soundButton->opacity(), 30) << "the buttons fade in from clear";
    advance(0.25);
    // Half of the 0.5 s drop has passed. The wide bounds of 60 and 200 around the middle value 127
    // prove that the fade is under way without fixing its exact curve.
    EXPECT_GT(screen.homeButton->opacity(), 60);
    EXPECT_LT(screen.homeButton->opacity(), 200);
    EXPECT_LT(screen.homeButton->position().y, spot.y);
    EXPECT_GT(screen.homeButton->position().y, spot.y - 2.2f * step);
    advance(0.25);
    expectNear(screen.soundButton->position(), spot + Vec2(0, -1.1f * step));
    expectNear(screen.homeButton->position(), spot + Vec2(0, -2.2f * step));
    EXPECT_EQ(screen.soundButton->opacity(), 255);
    EXPECT_EQ(screen.homeButton->opacity(), 255);

    tapNode(*screen.menuButton);
    EXPECT_FALSE(screen.hudMenuOpen);
    // Closing hides the buttons at its end, not at the tap, or the fade-out would never be seen.
    advance(0.25);
    EXPECT_TRUE(screen.soundButton->isVisible()) << "still fading out";
    advance(0.25);
    // The extra frame gives the step that hides the buttons time to run once the fade is over.
    frame();
    EXPECT_FALSE(screen.soundButton->isVisible());
    EXPECT_FALSE(screen.homeButton->isVisible());
    expectNear(screen.soundButton->position(), spot);
    expectNear(screen.homeButton->position(), spot);
    EXPECT_EQ(screen.soundButton->opacity(), 0);
}

// A tap in the middle of one animation starts the other; a drop-down that is open in the end
// shows both buttons in their places, however the taps fell.
TEST_F(BaseSceneTest, TapsDuringTheAnimationStartTheOtherOne)
{
    BaseScene& screen = hudScreen();
    Vec2 spot = menuSpot(screen);
    float step = screen.soundButton->contentSize().height;

    tapNode(*screen.menuButton);
    advance(0.25);
    tapNode(*screen.menuButton);  // close half-way down
    EXPECT_FALSE(screen.hudMenuOpen);
    advance(0.3);
    tapNode(*screen.menuButton);  // open again just after the close ended
    advance(0.1);
    tapNode(*screen.menuButton);  // and close half-way through the fade-in
    advance(0.2);
    // This is the fifth tap, so the menu ends open. The close it interrupts must not get to hide
    // the buttons later, when they are meant to stay.
    tapNode(*screen.menuButton);  // open while the close still runs
    EXPECT_TRUE(screen.hudMenuOpen);
    // One second outlasts either animation, so a leftover step of an earlier one would have spoilt
    // the end state by now.
    advance(1.0);
    EXPECT_TRUE(screen.soundButton->isVisible());
    EXPECT_TRUE(screen.homeButton->isVisible());
    EXPECT_EQ(screen.soundButton->opacity(), 255);
    EXPECT_EQ(screen.homeButton->opacity(), 255);
    expectNear(screen.soundButton->position(), spot + Vec2(0, -1.1f * step));
    expectNear(screen.homeButton->position(), spot + Vec2(0, -2.2f * step));
}

// The sound button starts as "off" on every screen, whatever the sound is: its first tap
// switches the sound on and keeps the sound-on picture.
TEST_F(BaseSceneTest, SoundButtonSwitchesBetweenOnAndOffStartingWithOn)
{
    // Puts the sound manager in its off state first, so that the first tap has something to switch
    // on.
    SoundManager::sharedSoundManager().soundsOff();
    BaseScene& screen = hudScreen();
    // The sound button is hidden until the menu opens, and it is tapped once the drop has
    // finished.
    tapNode(*screen.menuButton);
    advance(0.5);

    struct Step {
        bool soundOn;
        float volume;
        const char* picture;
    };
    // The steps build on one another: on, off, on. The third shows that the disabled picture is
    // swapped back.
    for (const Step& expected :
         {Step{true, 1, "HUD/Sound.png"}, Step{false, 0, "HUD/Sound_disabled.png"}, Step{true, 1, "HUD/Sound.png"}}) {
        tapNode(*screen.soundButton);
        EXPECT_EQ(screen.soundOn, expected.soundOn);
        EXPECT_EQ(audio().backgroundMusicVolume(), expected.volume);
        EXPECT_EQ(audio().effectsVolume(), expected.volume);
        EXPECT_EQ(picture(*screen.soundButton), expected.picture);
    }
}

TEST_F(BaseSceneTest, HomeButtonLeavesTheWaitingRoomAndFadesToTheMainMenu)
{
    GameManager& gm = game();
    // Starts on another floor, so that the move to floors[0] below can be seen.
    gm.player->currentFloor = gm.floors[3].get();
    TolmoAdServiceX& ads = *TolmoAdServiceX::sharedTolmoAdServiceX();
    ads.NAS_Initialize();
    // The interstitial is reported ready beforehand, so the tap on the home button has an
    // advertisement to present.
    ads.NAS_InterstitialReady(AdNetworkId::adMob, "game_start");
    BaseScene& screen = hudScreen();
    tapNode(*screen.menuButton);
    advance(0.5);
    // Clears the calls made during the set-up, so that the first one in the next list comes from
    // the home button.
    takeHostCalls();

    tapNode(*screen.homeButton);
    std::vector<std::string> calls = takeHostCalls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "AdsHandler.adMobPresentInterstaial()") << "the game_start interstitial";
    EXPECT_EQ(gm.waitingRoomScene, nullptr);
    EXPECT_EQ(gm.player->currentFloor, gm.floors[0].get());
    EXPECT_EQ(gm.player->currentFloor->name, "Waiting Room");
    frame();
    // While the fade runs, the director's running scene is the transition itself; runningScreen
    // looks through it to the incoming screen.
    auto* fade = dynamic_cast<engine::TransitionFade*>(director().runningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->duration(), 0.5f);
    EXPECT_EQ(fade->color(), (engine::Color3B{255, 255, 255}));
    EXPECT_NE(dynamic_cast<MainMenuScene*>(runningScreen()), nullptr);
    advance(0.5);
    EXPECT_NE(dynamic_cast<MainMenuScene*>(screenOf(director().runningScene())), nullptr);
    EXPECT_FALSE(director().runningScene()->isTransition());
}

TEST_F(BaseSceneTest, ExitButtonSitsOnTopOfTheMiniGameAndCountsAsALoss)
{
    GameManager& gm = game();
    // With a patient in treatment the exit has somebody to lose; without one it would cost no
    // life.
    gm.patients[2]->state = PatientState::InTreatment;
    engine::Ref<BaseScene> screen = BaseScene::create();
    screen->setBackground("Minigames/Injection/Background.png");
    screen->addExitButton();
    run(BaseScene::sceneWith(screen));

    ASSERT_TRUE(screen->exitButton);
    expectNear(screen->exitButton->position(),
               {screen->backgroundSize.width * 0.133f, screen->backgroundSize.height * 0.85f});
    EXPECT_EQ(screen->exitButton->imagePath(), "1_WaitingRoom/button_exit.png");
    // The button hangs in a menu of its own, and it is that menu which is the background's child
    // at z-order 100.
    ASSERT_NE(screen->exitButton->parent(), nullptr);
    EXPECT_EQ(screen->exitButton->parent()->parent(), screen->background.get());
    EXPECT_EQ(screen->exitButton->parent()->zOrder(), 100);

    tapNode(*screen->exitButton);
    EXPECT_EQ(gm.patients[2]->state, PatientState::Lost);
    // A new game has 3 lives, so one loss leaves 2, in memory and in the store.
    EXPECT_EQ(gm.player->lives, 2);
    EXPECT_EQ(store().intForKey("lives"), 2);
}

// The end of every mini-game: the first patient in treatment is cured or lost, the nurse is
// back on the Waiting Room, the game is saved and the result screen follows a 2 s white fade.
TEST_F(BaseSceneTest, UpdatePatientStateCuresOrLosesTheFirstPatientInTreatment)
{
    struct Case {
        const char* name;
        bool inTreatment;
        bool won;
        int score, lives;
        // The state expected of patients[1], the first one put in treatment, and not of
        // patients[0].
        PatientState first;
    };
    const Case cases[] = {
        {"won", true, true, 1, 3, PatientState::Cured},
        {"lost", true, false, 0, 2, PatientState::Lost},
        {"won, nobody in treatment", false, true, 0, 3, PatientState::Away},
        {"lost, nobody in treatment", false, false, 0, 3, PatientState::Away},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without a fresh start the life lost in the second case would carry over, and the third
        // would find 2 lives instead of 3.
        freshInstall();
        GameManager& gm = game();
        for (auto& patient : gm.patients) patient->state = PatientState::Away;
        if (c.inTreatment) {
            // Two patients are in treatment so that the test can tell "the first one" from "all of
            // them".
            gm.patients[1]->state = PatientState::InTreatment;
            gm.patients[4]->state = PatientState::InTreatment;
        }
        gm.player->currentFloor = gm.floors[2].get();
        engine::Ref<BaseScene> screen = BaseScene::create();
        screen->setBackground("Minigames/Injection/Background.png");
        run(BaseScene::sceneWith(screen));
        // Starts the mini-game's music, so the check below proves a change back to the usual loop;
        // the effects started so far are then dropped.
        SoundManager::sharedSoundManager().playTummyBG();
        audio().takeStartedEffects();

        screen->updatePatientState(c.won);

        EXPECT_EQ(gm.player->score, c.score);
        EXPECT_EQ(gm.player->lives, c.lives);
        EXPECT_EQ(gm.patients[1]->state, c.first);
        if (c.inTreatment) {
            EXPECT_EQ(gm.patients[4]->state, PatientState::InTreatment) << "only the first one";
        }
        ASSERT_NE(gm.player->currentFloor, nullptr);
        EXPECT_EQ(gm.player->currentFloor->name, "Waiting Room");
        // The default of -1 tells a value that was never saved from a saved score of 0.
        EXPECT_EQ(store().intForKey("score", -1), c.score);
        EXPECT_EQ(store().intForKey("lives", -1), c.lives);
        // A second store opened on the same file reads what was written to disk, not what the
        // first one holds in memory.
        EXPECT_EQ(engine::SettingsStore(store().filePath()).intForKey("lives", -1), c.lives) << "saved to disk";
        EXPECT_EQ(audio().currentMusic(), "Sounds/background_loop_medirush.wav");
        EXPECT_EQ(audio().takeStartedEffects(), std::vector<std::string>{"Sounds/btn_click.wav"});

        frame();
        auto* fade = dynamic_cast<engine::TransitionFade*>(director().runningScene());
        ASSERT_NE(fade, nullptr);
        EXPECT_FLOAT_EQ(fade->duration(), 2.0f);
        EXPECT_EQ(fade->color(), (engine::Color3B{255, 255, 255}));
        advance(2.0);
        EXPECT_FALSE(director().runningScene()->isTransition());
        // The picture follows the patient and not the `won` flag: a loss with nobody in treatment
        // still shows the living hospital.
        EXPECT_EQ(runningBackground(), c.first == PatientState::Lost ? "EndGame/end_game_background_dead.png"
                                                                     : "EndGame/end_game_background_alive.png");
    }
}

// The back key saves and ends the app, the menu key ends it without saving; on the floors,
// which leave the keys off, both do nothing.
TEST_F(BaseSceneTest, DeviceKeysEndTheAppFromScreensThatTakeThem)
{
    struct Case {
        const char* name;
        bool floor;
        engine::DeviceKey key;
        bool ends;
        bool saves;
    };
    const Case cases[] = {
        {"back on the main menu", false, engine::DeviceKey::Back, true, true},
        {"menu on the main menu", false, engine::DeviceKey::Menu, true, false},
        {"back on the waiting room", true, engine::DeviceKey::Back, false, false},
        {"menu on the waiting room", true, engine::DeviceKey::Menu, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshInstall();
        GameManager& gm = game();
        run(c.floor ? makeWaitingRoomScene() : MainMenuScene::scene());
        SoundManager::sharedSoundManager().playBackgroundMusic();
        int savedScore = store().intForKey("score", -1);
        // The score changes in memory alone, so the file shows whether the key saved. From a saved
        // 0, Back leaves 4 on disk and Menu leaves 0.
        gm.player->score = savedScore + 4;

        director().handleKey(c.key);
        frame();

        EXPECT_EQ(director().hasEnded(), c.ends);
        if (c.ends) {
            EXPECT_EQ(director().exitStatus(), 0);
        }
        // On the waiting room the keys are ignored, so there the music has to play on.
        EXPECT_EQ(audio().isBackgroundMusicPlaying(), !c.ends) << "music pauses as the app ends";
        int onDisk = engine::SettingsStore(store().filePath()).intForKey("score", -1);
        EXPECT_EQ(onDisk, c.saves ? savedScore + 4 : savedScore);
    }
}
