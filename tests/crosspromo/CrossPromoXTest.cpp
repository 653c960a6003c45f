/*
 * Checks the cross-promotion catalogue and the banner, play and loading screens built from it. The
 * tests set shared state first (the delivered server list, the installed packages, the publisher,
 * orientation and banner edge), then create a screen, because the lists, pictures and positions
 * compared afterwards follow from that state. What a screen asks of the host is read as text
 * through takeHostCalls(), which also empties the record, so a test calls it once to drop earlier
 * entries and again to compare. Scenes go from the catalogue's entry points through playScreenOf()
 * to the list the screen shows.
 */
#include <gmock/gmock.h>

#include <jansson.h>

#include "CrossPromoFixture.h"
#include "crosspromo/HouseIconsBannerLayer.h"
#include "crosspromo/LoadingScene.h"
#include "crosspromo/PlayGameScene.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/ScrollView.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class CrossPromoXTest : public CrossPromoFixture {
protected:
    // Gives null when the scene holds another kind of screen. The result is a bare pointer into
    // the scene, so the caller keeps its Ref to the scene for as long as it uses the screen.
    PlayGameScene* playScreenOf(const engine::Ref<engine::Scene>& scene)
    {
        return dynamic_cast<PlayGameScene*>(screenOf(scene.get()));
    }
};

// The names stand in catalogue order, since the tests compare whole vectors and a swapped pair
// would fail. This is the expected result wherever the server's list is not used.
std::vector<std::string> builtInNames()
{
    return {"Baby Hospital", "Pet Vet Clinic", "Dentist Fun", "Kids Kitchen",   "Pizza Maker",
            "Farm Friends",  "Ice Cream Shop", "Zoo Doctor",  "Little Builder", "Space Kids"};
}

TEST_F(CrossPromoXTest, TheBuiltInListIsTheShippedCatalogueWithItsIcons)
{
    json_error_t error;
    // The path climbs from the test data folder to the asset itself, so a change to that file
    // which the built-in list does not follow fails here.
    json_t* root = json_load_file(MEDIRUSH_TEST_DATA_DIR "/../../assets/data/crosspromo.json", 0, &error);
    ASSERT_NE(root, nullptr) << error.text;
    json_t* games = json_object_get(root, "games");
    const CrossPromoList list = catalogue().getGameItemsFromLocal();
    // Sizes are compared first and with ASSERT, because the loop below uses one index for both the
    // list and the JSON array.
    ASSERT_EQ(list.size(), json_array_size(games));
    ASSERT_EQ(list.size(), 10u);
    for (std::size_t i = 0; i < list.size(); ++i) {
        json_t* game = json_array_get(games, i);
        const std::string package = json_string_value(json_object_get(game, "packageName"));
        const std::string icon =
            std::string("CrossPromoX/Icon-") + json_string_value(json_object_get(game, "code")) + ".png";
        SCOPED_TRACE(package);
        // Priorities count from 1 in file order: the entry at index 0 has priority 1 and the last
        // of the ten has 10.
        EXPECT_EQ(list[i]->getPriority(), static_cast<int>(i + 1));
        EXPECT_EQ(list[i]->getName(), json_string_value(json_object_get(game, "name")));
        // A built-in game's picture comes with the app, so its image URL and its local path are
        // the same relative name.
        EXPECT_EQ(list[i]->getImageUrl(), icon);
        EXPECT_EQ(list[i]->getLocalImagePath(), icon);
        EXPECT_EQ(list[i]->getMarketUrl(), "market://details?id=" + package);
        EXPECT_EQ(list[i]->getGameImplementationKey(), "");
        EXPECT_EQ(list[i]->getPackageName(), package);
        engine::Image picture;
        // Loading the picture proves more than the name: the file has to be found on the search
        // path and has to decode.
        EXPECT_TRUE(picture.loadFile(engine::FileUtils::instance().fullPathForFilename(icon)));
    }
    json_decref(root);
}

// Each case checks the banner and the play screen against one expected list, so the two cannot
// choose different sources for the same state.
TEST_F(CrossPromoXTest, TheServerListIsUsedOnlyWhileEveryIconOfItLoads)
{
    struct Case {
        const char* what;
        int games;  // -1: no catalogue delivered
        bool deleteOneIcon;
        std::vector<std::string> shown;
    };
    // A single missing icon rejects all three server games, not only the one without a picture. An
    // empty server list still counts as delivered, so nothing is shown instead of the built-in
    // ten.
    const std::vector<Case> cases = {
        {"no catalogue yet", -1, false, builtInNames()},
        {"three complete", 3, false, {"Game0", "Game1", "Game2"}},
        {"one icon missing", 3, true, builtInNames()},
        {"empty server list", 0, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without the reset the list delivered in one case would still be there in the next.
        CrossPromoX::resetForTests();
        // The value -1 skips the delivery altogether, while 0 delivers a list with no games in it.
        if (c.games >= 0) catalogue().CPX_setGamesItemsOnResponse(serverGames(c.games));
        // The icon goes after the list is delivered and before a screen is asked for, so the
        // fallback shows that icons are checked when the list is used.
        if (c.deleteOneIcon) std::filesystem::remove(dataDir / "Game1.png");
        engine::Ref<HouseIconsBannerLayer> banner = catalogue().CPX_showHouseIconsBannerFromServer();
        ASSERT_TRUE(banner);
        EXPECT_EQ(namesOf(banner->list()), c.shown);
        engine::Ref<engine::Scene> scene = catalogue().CPX_showPlayGameSceneFromServer(nullptr);
        PlayGameScene* play = playScreenOf(scene);
        ASSERT_NE(play, nullptr);
        EXPECT_EQ(namesOf(play->list()), c.shown);
    }
    // The built-in entry points ignore the server list.
    EXPECT_EQ(namesOf(catalogue().CPX_showHouseIconsBanner()->list()), builtInNames());
    engine::Ref<engine::Scene> builtIn = catalogue().CPX_showPlayGameScene(nullptr);
    EXPECT_EQ(namesOf(playScreenOf(builtIn)->list()), builtInNames());
}

// Edge 1 is the top of the window, and both 2 and 0 give the bottom. In a window 768 high the
// banner is 76.8 high: from the top it moves from y 768 to 691.2, from the bottom from -76.8 to 0.
TEST_F(CrossPromoXTest, TheBannerSlidesInFromTheEdgeTheGameManagerNames)
{
    // The banner is added to the running scene further down, so one has to be running first.
    run(BaseScene::scene());
    const float windowHeight = director().winSize().height;
    for (int edge : {1, 2, 0}) {
        SCOPED_TRACE(edge);
        game().crossPromoBannerEdge = edge;
        engine::Ref<HouseIconsBannerLayer> banner = catalogue().CPX_showHouseIconsBanner();
        const float height = banner->contentSize().height;
        EXPECT_FLOAT_EQ(height, 0.1f * windowHeight);
        EXPECT_EQ(catalogue().banner(), banner.get());
        const float start = edge == 1 ? windowHeight : -height;
        const float end = edge == 1 ? windowHeight - height : 0;
        // Read before the banner joins the scene: creation alone has to place it just outside the
        // window.
        EXPECT_FLOAT_EQ(banner->position().y, start);
        director().runningScene()->addChild(banner);
        // The slide is sampled twice. After 0.15 s the banner must have left its start by more
        // than 1, and after 0.3 s in total it must be at rest on its edge.
        advance(0.15);
        EXPECT_GT(std::abs(banner->position().y - start), 1.0f) << "under way";
        advance(0.15);
        EXPECT_FLOAT_EQ(banner->position().x, 0);
        EXPECT_NEAR(banner->position().y, end, 1e-3);
        banner->removeFromParent();
    }
}

// Of games 0 to 6, numbers 1 and 4 are installed, which leaves 0, 2, 3, 5 and 6. The banner stops
// after four, so 6 is dropped, while the play screen takes all five.
TEST_F(CrossPromoXTest, SevenGamesTwoInstalledGiveFourBannerIconsAndFivePlayScreenIcons)
{
    CrossPromoList seven = serverGames(7);
    // Set before the banner is created, since its icons are chosen at creation.
    installed = {"com.example.game1", "com.example.game4"};
    engine::Ref<HouseIconsBannerLayer> banner = HouseIconsBannerLayer::create(seven);
    const float width = banner->contentSize().width;
    std::vector<int> tags;
    std::vector<float> xs;
    for (const auto& item : banner->items()) {
        tags.push_back(item->tag());
        // Dividing by the banner's width makes the expected values independent of the window size.
        xs.push_back(item->position().x / width);
        EXPECT_FLOAT_EQ(item->position().y, 0.1f * banner->contentSize().height);
    }
    // An icon's tag is the game's index in the full list, not its place among the icons shown, so
    // the tags have gaps where installed games were skipped.
    EXPECT_THAT(tags, ElementsAre(0, 2, 3, 5));
    // The first icon is at 0.1 of the width and each further one 0.22 on: 0.32, 0.54, 0.76.
    EXPECT_THAT(xs, ElementsAre(testing::FloatNear(0.1f, 1e-5f), testing::FloatNear(0.32f, 1e-5f),
                                testing::FloatNear(0.54f, 1e-5f), testing::FloatNear(0.76f, 1e-5f)));

    struct Case {
        int games;
        std::size_t icons;
    };
    // With three games only number 1 of the installed pair is in the list, so two icons remain.
    for (const Case& c : {Case{7, 5}, Case{3, 2}}) {
        SCOPED_TRACE(c.games);
        engine::Ref<PlayGameScene> play = PlayGameScene::create(nullptr, serverGames(c.games));
        ASSERT_EQ(play->items().size(), c.icons);
        const engine::Size icon = play->items().front()->contentSize();
        ASSERT_NE(play->scrollView(), nullptr);
        // At least five slots of 1.4 icon widths, however few icons there are.
        EXPECT_NEAR(play->scrollView()->contentSize().width, 7 * icon.width, 1e-3);
        // Icons start at 5% of the window width and advance by 1.4 icon widths. For a window 1024
        // wide and icons 100 wide that gives x 51.2, 191.2, 331.2 and so on.
        float x = 0.05f * director().winSize().width;
        for (const auto& item : play->items()) {
            EXPECT_NEAR(item->position().x, x, 1e-3);
            x += 1.4f * icon.width;
        }
    }
}

TEST_F(CrossPromoXTest, WithEveryGameInstalledTheBannerShowsTheBrandAndThePlayScreenNoStrip)
{
    CrossPromoList three = serverGames(3);
    installed = {"com.example.game0", "com.example.game1", "com.example.game2"};
    struct Case {
        int publisher;
        int orientation;
        const char* splash;
        const char* playBackground;
        const char* brand;
    };
    const Case cases[] = {
        {1, 2, "CrossPromoX/splash-tolmoapps-landscape.png", "CrossPromoX/cpx_scene_tolmo_landscape.png",
         "CrossPromoX/cpx_banner_tolmoapps_landscape.png"},
        {2, 1, "CrossPromoX/splash-vindel-portrait.png", "CrossPromoX/cpx_scene_vindel_portrait.png",
         "CrossPromoX/cpx_banner_vindel_portrait.png"},
        // Other values: the screens take vindel and portrait, the banner tolmoapps and landscape.
        {3, 3, "CrossPromoX/splash-vindel-portrait.png", "CrossPromoX/cpx_scene_vindel_portrait.png",
         "CrossPromoX/cpx_banner_tolmoapps_landscape.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.brand);
        // Publisher and orientation are set before the three create() calls, whose pictures depend
        // on them.
        game().publisherId = c.publisher;
        game().crossPromoOrientation = c.orientation;
        engine::Ref<HouseIconsBannerLayer> banner = HouseIconsBannerLayer::create(three);
        // The single item is the brand picture, which takes the place of the game icons when none
        // is left to offer.
        ASSERT_EQ(banner->items().size(), 1u);
        EXPECT_EQ(banner->items()[0]->imagePath(), c.brand);
        engine::Ref<PlayGameScene> play = PlayGameScene::create(nullptr, three);
        EXPECT_EQ(play->strip(), nullptr);
        EXPECT_EQ(play->background->file(), c.playBackground);
        engine::Ref<LoadingScene> loading = LoadingScene::create(nullptr);
        EXPECT_EQ(loading->background->file(), c.splash);
    }
}

TEST_F(CrossPromoXTest, IconsOpenTheirStorePagesAndTheBrandOpensThePublisherSearch)
{
    CrossPromoList games = serverGames(2);
    games[1]->setMarketUrl("");
    engine::Ref<HouseIconsBannerLayer> banner = HouseIconsBannerLayer::create(games);
    engine::Ref<PlayGameScene> play = PlayGameScene::create(nullptr, games);
    // Drops whatever was recorded while the screens were being built, so the list below holds only
    // the results of the four calls.
    takeHostCalls();
    banner->gameItemCallBack(*banner->items()[0]);
    banner->gameItemCallBack(*banner->items()[1]);  // no market address: nothing
    play->gameItemCallBack(*play->items()[0]);
    play->moveToNextScene();  // no next scene: nothing
    // The matcher checks order and completeness: each icon reports its event first and then opens
    // the page, and the two calls that do nothing add no entry.
    EXPECT_THAT(takeHostCalls(),
                ElementsAre("AdsHandler.GASendEvent(CrossPromoX, Banner>MarketAppURL, com.example.game0)",
                            "EngineActivity.openURL(market://details?id=com.example.game0)",
                            "AdsHandler.GASendEvent(CrossPromoX, Scene>MarketAppURL, com.example.game0)",
                            "EngineActivity.openURL(market://details?id=com.example.game0)"));
    for (int publisher : {1, 2}) {
        game().publisherId = publisher;
        // An empty list gives the brand banner. It is created anew for each publisher, after the
        // id is set.
        engine::Ref<HouseIconsBannerLayer> brand = HouseIconsBannerLayer::create({});
        brand->publisherURLCallBack();
    }
    EXPECT_THAT(takeHostCalls(), ElementsAre("AdsHandler.GASendEvent(CrossPromoX, Banner>MarketPubURL, Tolmo Apps)",
                                             "EngineActivity.openURL(market://search?q=pub:Tolmo Apps)",
                                             "AdsHandler.GASendEvent(CrossPromoX, Banner>MarketPubURL, Vindel Games)",
                                             "EngineActivity.openURL(market://search?q=pub:Vindel Games)"));
}

TEST_F(CrossPromoXTest, ThePlayButtonFadesToTheNextScene)
{
    engine::Ref<engine::Scene> next = BaseScene::scene();
    takeHostCalls();
    run(catalogue().CPX_showPlayGameScene(next));
    // Showing the scene reports the screen exactly once.
    EXPECT_THAT(takeHostCalls(), ElementsAre("AdsHandler.GASendScreenMeasure(CrossPromoX Scene)"));
    auto* play = dynamic_cast<PlayGameScene*>(runningScreen());
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->items().size(), 10u);
    play->moveToNextScene();
    EXPECT_THAT(takeHostCalls(), ElementsAre("AdsHandler.GASendEvent(CrossPromoX, Scene>PlayNow, Clicked)"));
    // After one frame and 0.6 s the fade is over, and the running scene is the very object handed
    // in at the start.
    frame();
    advance(0.6);
    EXPECT_EQ(director().runningScene(), next.get());
}

TEST_F(CrossPromoXTest, TheAdServiceAsksTheClientForItsModeAndReportsSignInsToTheCatalogue)
{
    TolmoAdServiceX& ads = *TolmoAdServiceX::sharedTolmoAdServiceX();
    // Comes before the checks below, which need the service to reach the catalogue.
    CrossPromoX::connectToAdService(ads);
    ads.NAS_Initialize();
    takeHostCalls();
    // No client yet: the mode is off and the start placement loads.
    ads.NAS_InitInterstitial(TolmoAdServiceX::placementGameStart);
    EXPECT_THAT(takeHostCalls(), testing::Not(IsEmpty()));
    game().grpServer = TolmoGRPServer::instance();
    // The same placement is asked for twice, so the mode is the only thing that can silence the
    // second request.
    TolmoGRPServer::instance()->service().setSuperCrossPromoMode(true);
    ads.NAS_InitInterstitial(TolmoAdServiceX::placementGameStart);
    EXPECT_THAT(takeHostCalls(), IsEmpty()) << "super cross promotion loads only the end placement";

    EXPECT_FALSE(catalogue().signInAnswered());
    // Status 2 does not count as an answer; only after status 1 does the catalogue report one.
    ads.NAS_signInStatus(2);
    EXPECT_FALSE(catalogue().signInAnswered());
    ads.NAS_signInStatus(1);
    EXPECT_TRUE(catalogue().signInAnswered());
}

}  // namespace
