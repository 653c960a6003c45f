#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Host.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/TextureCache.h"
#include "floors/MainMenuScene.h"
#include "startup/GameStart.h"

namespace {

class AppDelegateTest : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        game::registerApplication();
    }

    void TearDown() override
    {
        engine::host::shutdown();
        ScreenFixture::TearDown();
    }

    int waitingPatients()
    {
        int count = 0;
        for (const auto& patient : game().patients) count += patient->state == PatientState::Waiting;
        return count;
    }
};

}  // namespace

// Pictures are made for a screen 768 pixels high; the window in points is the frame in pixels.
TEST_F(AppDelegateTest, ContentScaleMakesA768PixelPictureFillTheHeight)
{
    struct Case {
        int width, height;
        float factor;
    };
    for (const Case& c : {Case{1280, 800, 0.96f}, Case{1920, 1080, 0.7111f}, Case{1024, 768, 1.0f}}) {
        SCOPED_TRACE(c.height);
        // Every start begins afresh: textures keep the point size of the scale they were loaded at.
        launch(c.width, c.height);
        EXPECT_NEAR(director().contentScaleFactor(), c.factor, 1e-4f);
        EXPECT_EQ(director().winSize(), (engine::Size(static_cast<float>(c.width), static_cast<float>(c.height))));
        ASSERT_NE(engine::Application::instance(), nullptr);
        EXPECT_DOUBLE_EQ(engine::Application::instance()->animationInterval(), 1.0 / 60.0);
        auto* menu = dynamic_cast<MainMenuScene*>(screenOf(director().runningScene()));
        ASSERT_NE(menu, nullptr);
        EXPECT_NEAR(menu->backgroundSize.height, static_cast<float>(c.height), 0.01f);
    }
}

// The main menu runs first, without a transition; then the ad service starts: the game_start
// interstitials are requested before the game_end ones, and the more-apps page is cached last.
TEST_F(AppDelegateTest, LaunchRunsTheMainMenuThenStartsTheAdService)
{
    ASSERT_EQ(GameManager::existingInstance(), nullptr);
    launch(1280, 800);

    ASSERT_NE(director().runningScene(), nullptr);
    EXPECT_FALSE(director().runningScene()->isTransition());
    EXPECT_NE(dynamic_cast<MainMenuScene*>(screenOf(director().runningScene())), nullptr);
    EXPECT_NE(GameManager::existingInstance(), nullptr) << "the first screen creates the game manager";
    EXPECT_EQ(engine::FileUtils::instance().resourceDirectory(), MEDIRUSH_RESOURCE_DIR) << "the host's folder stays";

    std::vector<std::string> calls = takeHostCalls();
    std::vector<std::string> requests;
    for (const std::string& call : calls)
        if (call.find("Ad Requested") != std::string::npos) requests.push_back(call);
    EXPECT_EQ(requests, (std::vector<std::string>{
                            "AdsHandler.GASendEvent(Monetization v2, Ad Requested, Interstitial AdMob game_start)",
                            "AdsHandler.GASendEvent(Monetization v2, Ad Requested, Interstitial Chartboost game_start)",
                            "AdsHandler.GASendEvent(CrossPromotion, Ad Requested, Interstitial Chartboost game_end)",
                            "AdsHandler.GASendEvent(CrossPromotion, Ad Requested, Interstitial AdMob game_end)",
                        }));
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), "ChartboostBridge.cacheMoreApps()");
}

TEST_F(AppDelegateTest, HostWithoutAResourceFolderGetsImages)
{
    launch(1280, 800, nullptr, "");
    EXPECT_EQ(engine::FileUtils::instance().resourceDirectory(), "Images");
}

// A lost GL context brings a second nativeInit: textures come back and the game goes on.
TEST_F(AppDelegateTest, SecondSurfaceOnlyRestoresAndKeepsTheRunningGame)
{
    launch(1280, 800);
    advance(1.0);
    engine::Application* application = engine::Application::instance();
    engine::Scene* scene = director().runningScene();
    GameManager* manager = GameManager::existingInstance();
    int posts = 0;
    engine::NotificationCenter::instance().addObserver(this, "event_come_to_foreground",
                                                       [&](engine::Object*) { ++posts; });

    engine::host::nativeInit(1280, 800);
    engine::NotificationCenter::instance().removeAllObservers(this);

    EXPECT_EQ(posts, 1);
    EXPECT_EQ(engine::Application::instance(), application);
    EXPECT_EQ(director().runningScene(), scene);
    EXPECT_EQ(GameManager::existingInstance(), manager);
    EXPECT_NEAR(director().totalTime(), 1.0, 1e-6);
}

// In the background the music and every timer stop, the patient arrivals too; back in front
// both go on from where they stopped.
TEST_F(AppDelegateTest, BackgroundPausesMusicAndThePatientTimer)
{
    launch(1280, 800);
    ASSERT_EQ(waitingPatients(), 1);
    advance(5.0);
    ASSERT_TRUE(audio().isBackgroundMusicPlaying());

    engine::host::pause();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    EXPECT_TRUE(director().isPaused());
    for (int i = 0; i < 30 * 60; ++i) frame();
    EXPECT_EQ(waitingPatients(), 1);

    engine::host::resume();
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    EXPECT_EQ(audio().currentMusic(), "Sounds/background_loop_medirush.wav");
    advance(9.9);
    EXPECT_EQ(waitingPatients(), 1);
    advance(0.2);
    EXPECT_EQ(waitingPatients(), 2) << "the second patient arrives 15 s of play after the first";
}
