#include <gtest/gtest.h>

#include <string>

#include "GameRenderFixture.h"
#include "RenderHarness.h"
#include "engine/Gles2Renderer.h"
#include "engine/Host.h"
#include "startup/GameStart.h"

using testsupport::RenderHarness;

namespace {

// The main menu as the app launches it, drawn offscreen on a 640 × 400 frame.
class MainMenuRenderTest : public GameRenderFixture {
protected:
    engine::Size frameSize() const override { return {640, 400}; }
    void SetUp() override
    {
        GameRenderFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        game::registerApplication();
    }

    void TearDown() override
    {
        engine::host::shutdown();
        GameRenderFixture::TearDown();
    }
};

}  // namespace

// First run: the privacy notice has dropped in over the menu.
TEST_F(MainMenuRenderTest, FirstRunWithThePrivacyNotice)
{
    launch(640, 400, engine::createGles2Renderer());
    EXPECT_TRUE(RenderHarness::matchesReference(RenderHarness::drawFrames(3 * 60 + 6), "main_menu_privacy_notice"));
    // At 4 s, the frame the JVM test of the device's GL thread compares with.
    EXPECT_TRUE(RenderHarness::matchesReference(RenderHarness::drawFrames(54), "main_menu_privacy_notice_4s"));
}

// Once accepted: no notice, and the small privacy button at the bottom right.
TEST_F(MainMenuRenderTest, AcceptedPrivacyPolicy)
{
    store().setBoolForKey("TolmoPrivacyPolicy", true);
    ASSERT_TRUE(store().flush());
    launch(640, 400, engine::createGles2Renderer());
    EXPECT_TRUE(RenderHarness::matchesReference(RenderHarness::drawFrames(60), "main_menu"));
}
