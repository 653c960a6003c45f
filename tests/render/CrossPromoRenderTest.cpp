#include <gtest/gtest.h>

#include <filesystem>

#include "GameRenderFixture.h"
#include "RenderHarness.h"
#include "bridge/TolmoReachabilityX.h"
#include "crosspromo/CrossPromoX.h"
#include "crosspromo/HouseIconsBannerLayer.h"
#include "engine/HttpClient.h"

using testsupport::RenderHarness;

namespace {

// The cross-promotion views on a 640 × 400 frame with the game's content scale.
class CrossPromoRenderTest : public GameRenderFixture {
protected:
    engine::Size frameSize() const override { return {640, 400}; }
    void SetUp() override
    {
        GameRenderFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        CrossPromoX::resetForTests();
        TolmoReachabilityX::setStandIn([] { return 0; });
    }
    void TearDown() override
    {
        engine::HttpClient::instance().reset();
        director().reset();
        CrossPromoX::resetForTests();
        TolmoReachabilityX::setStandIn(nullptr);
        GameRenderFixture::TearDown();
    }

    /// Three server games whose icons are the built-in pictures of three other games, saved in
    /// the writable folder as the configuration client saves downloads.
    void deliverServerGames()
    {
        CrossPromoList list;
        const char* codes[] = {"sk", "zd", "lb"};
        const char* names[] = {"Star Doctor", "Zoo Night", "Build It"};
        for (int i = 0; i < 3; ++i) {
            const std::filesystem::path icon = dataDir / ("Server" + std::to_string(i) + ".png");
            std::filesystem::copy_file(std::string(MEDIRUSH_RESOURCE_DIR) + "/CrossPromoX/Icon-" + codes[i] + ".png",
                                       icon);
            list.push_back(CrossPromo::create(i + 1, names[i], "", icon.string(), "market://details?id=s", "", "s"));
        }
        CrossPromoX::sharedCrossPromoX()->CPX_setGamesItemsOnResponse(list);
    }
};

}  // namespace

// Half a second in: the splash with its circle a half-turn round.
TEST_F(CrossPromoRenderTest, TheLoadingScreen)
{
    director().runWithScene(CrossPromoX::sharedCrossPromoX()->CPX_showLoadingScene(BaseScene::scene()));
    EXPECT_TRUE(RenderHarness::matchesReference(RenderHarness::drawFrames(30), "crosspromo_loading"));
}

TEST_F(CrossPromoRenderTest, ThePlayScreenWithTheServersIcons)
{
    deliverServerGames();
    director().runWithScene(CrossPromoX::sharedCrossPromoX()->CPX_showPlayGameSceneFromServer(BaseScene::scene()));
    EXPECT_TRUE(RenderHarness::matchesReference(RenderHarness::drawFrames(2), "crosspromo_play_server"));
}

// The built-in banner once it has slid up into the bottom strip, over the built-in play screen.
TEST_F(CrossPromoRenderTest, TheBannerAtTheBottomEdge)
{
    director().runWithScene(CrossPromoX::sharedCrossPromoX()->CPX_showPlayGameScene(BaseScene::scene()));
    RenderHarness::drawFrames(1);
    director().runningScene()->addChild(CrossPromoX::sharedCrossPromoX()->CPX_showHouseIconsBanner(), 10);
    EXPECT_TRUE(RenderHarness::matchesReference(RenderHarness::drawFrames(30), "crosspromo_banner"));
}
