/*
 * Runs the main menu on a real director and checks its buttons, idle animations, privacy notice
 * and the screens that Play leads to. Whether the notice opens and whether its button joins the
 * menu are both decided while the menu is being built, from one stored setting, so tests must
 * write that setting before they call openMenu(). Taps go through the touch path, and their
 * effects are read from the running scene, the started sounds and the recorded host calls. Sounds
 * and calls made while opening the menu are taken out of the logs first where a test counts them.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "crosspromo/TolmoPrivacyPolicyX.h"
#include "engine/Director.h"
#include "floors/MainMenuScene.h"
#include "floors/TutorialScene.h"

namespace {

using engine::HostCall;
using engine::Vec2;

class MainMenuSceneTest : public ScreenFixture {
protected:
    // Has to come before openMenu(): a menu that already exists keeps its notice and its three
    // buttons.
    void acceptPrivacyPolicy()
    {
        store().setBoolForKey("TolmoPrivacyPolicy", true);
        ASSERT_TRUE(store().flush());
    }

    // The local reference ends with this function, so the result stays valid only as long as the
    // running scene holds the menu. Don't use it once another scene has replaced this one.
    MainMenuScene& openMenu()
    {
        engine::Ref<MainMenuScene> menu = MainMenuScene::create();
        run(BaseScene::sceneWith(menu));
        return *menu;
    }

    // Looks at direct children only, which is where the menu attaches the notice. Each successful
    // cast adds 1.
    static int privacyScreens(const MainMenuScene& menu)
    {
        int count = 0;
        for (const auto& child : menu.children()) count += dynamic_cast<TolmoPrivacyPolicyX*>(child.get()) != nullptr;
        return count;
    }

    // The privacy button object exists even when it is left out, so its parent tells whether it
    // can be seen and tapped, not a null check.
    static bool inMenu(const MainMenuScene& menu, const engine::Node* item)
    {
        return item->parent() == menu.menu.get();
    }
};

}  // namespace

TEST_F(MainMenuSceneTest, ButtonsSitOnTheBackgroundAndKeepMoving)
{
    acceptPrivacyPolicy();
    MainMenuScene& menu = openMenu();
    EXPECT_EQ(menu.background->file(), "0_MainMenu/bg.png");
    EXPECT_EQ(audio().currentMusic(), "Sounds/background_loop_medirush.wav");
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    ASSERT_TRUE(menu.menu);
    EXPECT_EQ(menu.menu->parent(), menu.background.get());
    EXPECT_EQ(menu.menu->position(), Vec2(0, 0));

    // Expected places are fractions of the background size: on a background 1000 wide, the play
    // button's x is 0.38 * 1000 = 380.
    float w = menu.backgroundSize.width;
    float h = menu.backgroundSize.height;
    struct Button {
        engine::MenuItemImage* item;
        const char* picture;
        Vec2 at;
    };
    const Button buttons[] = {
        {menu.playButton.get(), "0_MainMenu/play.png", {0.38f, 0.5f}},
        {menu.moreFunButton.get(), "0_MainMenu/morefun.png", {0.78f, 0.18f}},
        {menu.feedbackButton.get(), "0_MainMenu/feedback.png", {0.825f, 0.93f}},
        {menu.privacyButton.get(), "TolmoParentalControls/ppx_showBtn.png", {0.84f, 0.04f}},
    };
    ASSERT_EQ(menu.menu->children().size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(buttons[i].picture);
        EXPECT_EQ(menu.menu->children()[i].get(), buttons[i].item) << "menu order";
        EXPECT_EQ(buttons[i].item->imagePath(), buttons[i].picture);
        EXPECT_NEAR(buttons[i].item->position().x, w * buttons[i].at.x, 1e-3f);
        EXPECT_NEAR(buttons[i].item->position().y, h * buttons[i].at.y, 1e-3f);
    }
    // With its anchor at the top left corner, the play button hangs to the right of and below its
    // position instead of being centred on it.
    EXPECT_EQ(menu.playButton->anchorPoint(), Vec2(0, 1));
    EXPECT_FLOAT_EQ(menu.privacyButton->scale(), 0.7f);
    EXPECT_EQ(menu.privacyButton->numberOfRunningActions(), 0);

    // The idle animations at the ends of their swings, give or take the frames before they start.
    struct Sample {
        // Seconds since the menu opened. An empty value below means that button is not at the end
        // of a swing at this moment and is not checked.
        double at;
        std::optional<float> playRotation, moreFunScale, feedbackScale;
    };
    // Play tilts to 5 degrees and back within the first second, then to -5 and back in the next.
    // More Fun is at 1.0 after one second and 0.8 after two; Feedback peaks at 1.05 after 0.65 s
    // and is back at 1.0 after 1.3 s.
    const Sample samples[] = {
        {0.5, 5.0f, {}, {}}, {0.65, {}, {}, 1.05f}, {1.0, 0.0f, 1.0f, {}},
        {1.3, {}, {}, 1.0f}, {1.5, -5.0f, {}, {}},  {2.0, 0.0f, 0.8f, {}},
    };
    double now = 0;
    for (const Sample& s : samples) {
        // Sample times are absolute, so only the difference is advanced: from 0.65 to 1.0 that is
        // 0.35 s.
        advance(s.at - now);
        now = s.at;
        SCOPED_TRACE(s.at);
        if (s.playRotation) {
            // Five degrees in half a second is about 0.17 degrees per frame at 60 frames a second,
            // so 0.34 allows two frames of delay. The two scale tolerances below come to about two
            // frames as well.
            EXPECT_NEAR(menu.playButton->rotation(), *s.playRotation, 0.34f);
        }
        if (s.moreFunScale) {
            EXPECT_NEAR(menu.moreFunButton->scale(), *s.moreFunScale, 0.007f);
        }
        if (s.feedbackScale) {
            EXPECT_NEAR(menu.feedbackButton->scale(), *s.feedbackScale, 0.003f);
        }
    }
}

TEST_F(MainMenuSceneTest, FirstRunOpensThePrivacyNoticeAndLeavesItsButtonOut)
{
    MainMenuScene& menu = openMenu();
    // Merely showing the notice must not count as accepting it; the key is still absent.
    EXPECT_FALSE(store().hasKey("TolmoPrivacyPolicy"));
    ASSERT_NE(menu.privacyScreen, nullptr);
    EXPECT_EQ(menu.privacyScreen->parent(), &menu);
    EXPECT_EQ(menu.privacyScreen->zOrder(), 80);
    EXPECT_EQ(menu.privacyScreen->target, &menu);
    EXPECT_FALSE(menu.privacyScreen->callback);
    EXPECT_EQ(menu.menu->children().size(), 3u);
    EXPECT_FALSE(inMenu(menu, menu.privacyButton.get()));
}

TEST_F(MainMenuSceneTest, AcceptedNoticeStaysClosedAndItsButtonShowsFromTheNextMenuOn)
{
    MainMenuScene& first = openMenu();
    // Lets the notice finish dropping in, so the accept button is at its resting place when it is
    // tapped.
    advance(TolmoPrivacyPolicyX::dropInSeconds);
    tapNode(*first.privacyScreen->acceptButton);
    EXPECT_TRUE(store().boolForKey("TolmoPrivacyPolicy"));
    EXPECT_FALSE(inMenu(first, first.privacyButton.get())) << "this menu was built before the acceptance";

    // This menu is created but never run, which shows that creation alone reads the stored
    // acceptance.
    engine::Ref<MainMenuScene> next = MainMenuScene::create();
    EXPECT_EQ(next->privacyScreen, nullptr);
    EXPECT_EQ(privacyScreens(*next), 0);
    EXPECT_TRUE(inMenu(*next, next->privacyButton.get()));
}

TEST_F(MainMenuSceneTest, PrivacyButtonReplacesTheOpenNoticeWithAFreshOne)
{
    acceptPrivacyPolicy();
    MainMenuScene& menu = openMenu();
    ASSERT_EQ(menu.privacyScreen, nullptr);

    tapNode(*menu.privacyButton);
    // Keeps the first notice alive after the menu lets go of it. Its parent can then still be
    // read, and the second notice cannot reuse its address and make the comparison below fail by
    // chance.
    engine::Ref<TolmoPrivacyPolicyX> first(menu.privacyScreen);
    ASSERT_TRUE(first);
    advance(1.0);
    tapNode(*menu.privacyButton);
    ASSERT_NE(menu.privacyScreen, nullptr);
    EXPECT_NE(menu.privacyScreen, first.get());
    EXPECT_EQ(first->parent(), nullptr) << "the old one is gone";
    EXPECT_EQ(privacyScreens(menu), 1);
    // One window height up is where a notice starts its drop. The first one had a full second to
    // move, so this position also shows that the second did not take over its progress.
    EXPECT_EQ(menu.privacyScreen->position(), Vec2(0, director().winSize().height)) << "the fresh one drops in anew";
}

TEST_F(MainMenuSceneTest, FeedbackClosesTheNoticeAndAsksTheJavaSideToRate)
{
    MainMenuScene& menu = openMenu();
    ASSERT_NE(menu.privacyScreen, nullptr);
    // Empties both logs of whatever opening the menu left there, so the checks below see only what
    // the tap caused.
    engine::JniHelper::takeHostCalls();
    audio().takeStartedEffects();

    tapNode(*menu.feedbackButton);
    EXPECT_EQ(menu.privacyScreen, nullptr);
    EXPECT_EQ(privacyScreens(menu), 0);
    std::vector<HostCall> calls = engine::JniHelper::takeHostCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].className, "com/tolmoapps/AdNetworks/AdsHandler");
    EXPECT_EQ(calls[0].method, "rateApp");
    EXPECT_EQ(calls[0].args, (std::vector<engine::HostCallArg>{std::string()}));
    EXPECT_TRUE(audio().takeStartedEffects().empty()) << "no click for feedback";
}

TEST_F(MainMenuSceneTest, MoreFunClicksThenShowsTheMoreAppsPage)
{
    acceptPrivacyPolicy();
    MainMenuScene& menu = openMenu();
    audio().takeStartedEffects();
    takeHostCalls();
    tapNode(*menu.moreFunButton);
    EXPECT_EQ(audio().takeStartedEffects(), std::vector<std::string>{"Sounds/btn_click.wav"});
    EXPECT_EQ(takeHostCalls(), std::vector<std::string>{"ChartboostBridge.showMoreApps()"});
}

// The first Play of a launch opens the tutorial; every later one, also after a game over,
// goes straight to the waiting room.
TEST_F(MainMenuSceneTest, PlayOpensTheTutorialOncePerLaunchThenTheWaitingRoom)
{
    acceptPrivacyPolicy();
    GameManager& gm = game();
    MainMenuScene* menu = &openMenu();
    audio().takeStartedEffects();

    tapNode(*menu->playButton);
    EXPECT_TRUE(gm.player->tutorialShown);
    EXPECT_EQ(audio().takeStartedEffects(), std::vector<std::string>{"Sounds/btn_click.wav"});
    // The tap only requests the scene change; the transition becomes the running scene on the next
    // frame.
    frame();
    auto* roto = dynamic_cast<engine::TransitionRotoZoom*>(director().runningScene());
    ASSERT_NE(roto, nullptr);
    EXPECT_FLOAT_EQ(roto->duration(), 0.5f);
    EXPECT_NE(dynamic_cast<TutorialScene*>(runningScreen()), nullptr);
    advance(0.5);
    // The transition is over by now, so the tutorial must be found in the running scene itself and
    // no longer through the transition.
    auto* tutorial = dynamic_cast<TutorialScene*>(screenOf(director().runningScene()));
    ASSERT_NE(tutorial, nullptr);
    // Opens a second store on the same file to see what was really saved. The flag lives in the
    // player object in memory and must not reach the file.
    EXPECT_FALSE(engine::SettingsStore(store().filePath()).hasKey("tutorialShown")) << "lasts one launch";

    tapNode(*tutorial->skipButton);
    frame();
    auto* fade = dynamic_cast<engine::TransitionFade*>(director().runningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->duration(), 0.5f);
    EXPECT_EQ(fade->color(), (engine::Color3B{255, 255, 255}));
    advance(0.5);
    EXPECT_EQ(runningBackground(), "1_WaitingRoom/waiting_background.png");

    for (const char* when : {"back on the menu", "after a game over"}) {
        SCOPED_TRACE(when);
        // A game over resets the game but must keep tutorialShown, or the tutorial would open a
        // second time in the same launch.
        if (std::string(when) == "after a game over") gm.resetGame();
        engine::Ref<MainMenuScene> again = MainMenuScene::create();
        director().replaceScene(BaseScene::sceneWith(again));
        frame();
        tapNode(*again->playButton);
        // Covers the 0.5 s transition plus the frame in which it starts.
        advance(0.6);
        EXPECT_EQ(runningBackground(), "1_WaitingRoom/waiting_background.png");
        EXPECT_TRUE(gm.player->tutorialShown);
    }
}

// The notice takes no touches itself: the menu below it works while it is shown.
TEST_F(MainMenuSceneTest, PrivacyNoticeDoesNotBlockTheMenuBelowIt)
{
    MainMenuScene& menu = openMenu();
    advance(TolmoPrivacyPolicyX::dropInSeconds);
    // Without this check the test would prove little: if the button lay beside the panel, a tap on
    // it would work whether or not the notice blocked touches.
    ASSERT_TRUE(menu.privacyScreen->panel->worldBoundingBox().containsPoint(
        {menu.playButton->worldBoundingBox().midX(), menu.playButton->worldBoundingBox().midY()}))
        << "the play button lies under the panel";
    EXPECT_FALSE(menu.privacyScreen->isTouchEnabled());
    tapNode(*menu.playButton);
    frame();
    EXPECT_NE(dynamic_cast<TutorialScene*>(runningScreen()), nullptr);
}
