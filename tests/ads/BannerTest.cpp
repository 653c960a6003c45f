/*
 * Checks how the ad service picks and switches banner networks. A test usually installs a priority
 * list, reports loads and failures by network id, and then looks at the cursor, the log lines, the
 * host calls and the house banner in the scene. The cursor is an index into the list: 0 is the
 * most preferred network, and the list's length means that all have failed. Taking log lines or
 * host calls empties their record, so each check covers what happened since the last take.
 */
#include <gmock/gmock.h>

#include "AdsTestSupport.h"
#include "engine/Scene.h"

using adstest::entries;
using adstest::event;
using adstest::takeHostCalls;
using adstest::takeLogLines;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Used as a prefix filter; `takeLogLines` also discards the lines that do not match it.
const char* const bannerLog = "Tolmo Ad Services | Ad Type: Banner";

class BannerTest : public adstest::AdsFixture {
protected:
    // The house banner is expected as a child of the running scene, so a scene must be running
    // before any test shows one.
    void SetUp() override
    {
        AdsFixture::SetUp();
        director().runWithScene(engine::Scene::create());
        frame();
    }

    /// The service with a server banner list of these configuration names, most preferred
    /// first, and nothing recorded yet.
    TolmoAdServiceX& withBannerList(const std::vector<std::string>& names)
    {
        std::vector<adstest::Entry> list;
        // The position doubles as the priority: {"ADMOB", "HOUSE_AD"} gets 0 and 1, so the first
        // name is the most preferred.
        for (std::size_t i = 0; i < names.size(); ++i) list.push_back({names[i], static_cast<int>(i), "Banner"});
        // The built-in lists are set up first and the server's list is applied over them. The
        // takes afterwards discard what this recorded, so a test starts with empty records.
        TolmoAdServiceX& ads = initialisedService();
        ads.NAS_Initialize(AdPlacementDictionary{{"at_launch", entries(list)}});
        takeLogLines();
        takeHostCalls();
        return ads;
    }

    // Null while no house banner is up, which the tests use to check that it has gone.
    engine::Menu* houseBanner() { return TolmoHouseAdsX::sharedTolmoHouseAdsX()->bannerMenu(); }
};

// Failure moves the cursor from 0 to 1 and brings up the house banner; a later load report for
// AdMob, id 8, moves it back to 0 and removes that banner.
TEST_F(BannerTest, FallsBackToTheHouseBannerAndRecoversWhenAdMobLoads)
{
    TolmoAdServiceX& ads = withBannerList({"ADMOB", "HOUSE_AD"});
    ads.NAS_BannerFailedToLoad(8);
    EXPECT_EQ(ads.bannerCursor(), 1u);
    EXPECT_THAT(takeLogLines(bannerLog),
                ElementsAre("Tolmo Ad Services | Ad Type: Banner | Method: Show | Network: House Ads"));
    ASSERT_NE(houseBanner(), nullptr);
    frame();
    // Checked after a frame has run, so the banner has had the chance to join the scene.
    EXPECT_EQ(houseBanner()->parent(), director().runningScene());

    ads.NAS_BannerLoaded(8);
    EXPECT_EQ(ads.bannerCursor(), 0u);
    EXPECT_EQ(houseBanner(), nullptr);
    EXPECT_THAT(director().runningScene()->children(), IsEmpty());
    // `ElementsAre` also fixes the order: the house banner is hidden before AdMob is shown.
    EXPECT_THAT(takeLogLines(bannerLog),
                ElementsAre("Tolmo Ad Services | Ad Type: Banner | Method: Hide | Network: House Ads",
                            "Tolmo Ad Services | Ad Type: Banner | Method: Show | Network: AdMob"));
    EXPECT_THAT(takeHostCalls(), IsEmpty()) << "AdMob's banner is the host's own: nothing is asked of it";
}

// Past the end of a list without the house ads there is no banner, and nothing moves it.
TEST_F(BannerTest, ACursorPastTheEndOfAListWithoutHouseAdsStopsTheBanner)
{
    TolmoAdServiceX& ads = withBannerList({"ADMOB"});
    ads.NAS_BannerFailedToLoad(3);  // the reported id is not compared with the network in charge
    EXPECT_EQ(ads.bannerCursor(), 1u);
    EXPECT_EQ(ads.currentBannerNetwork(), -1);

    // With the cursor at 1 in a list of one entry, each of these calls must leave the cursor, the
    // log, the host calls and the scene untouched, even the load report for AdMob itself.
    ads.NAS_InitBanner();
    ads.NAS_ShowBanner();
    ads.NAS_HideBanner();
    ads.NAS_BannerLoaded(8);
    ads.NAS_BannerFailedToLoad(8);
    EXPECT_EQ(ads.bannerCursor(), 1u);
    EXPECT_THAT(takeLogLines(bannerLog), IsEmpty());
    EXPECT_THAT(takeHostCalls(), IsEmpty());
    EXPECT_EQ(houseBanner(), nullptr);
}

// Once past the last entry of a list that names the house ads, the house banner stays in charge.
TEST_F(BannerTest, TheHouseBannerServesOnceEveryNetworkHasFailed)
{
    TolmoAdServiceX& ads = withBannerList({"LEADBOLT", "HOUSE_AD"});
    // Three failures meet two entries: the cursor goes from 0 to 1 to 2 and then stays at 2, the
    // length of the list.
    ads.NAS_BannerFailedToLoad(2);
    ads.NAS_BannerFailedToLoad(-1);
    ads.NAS_BannerFailedToLoad(-1);
    EXPECT_EQ(ads.bannerCursor(), 2u);
    EXPECT_EQ(ads.currentBannerNetwork(), -1);
    frame();
    ASSERT_NE(houseBanner(), nullptr);
    EXPECT_EQ(director().runningScene()->children().size(), 1u) << "shown three times, one banner";

    // A more preferred network that recovers takes over from the house banner.
    ads.NAS_BannerLoaded(2);
    EXPECT_EQ(ads.bannerCursor(), 0u);
    EXPECT_EQ(houseBanner(), nullptr);
    // Nothing was taken since the list was installed, so this single call also proves that the
    // failures and the house banner asked nothing of the host.
    EXPECT_THAT(takeHostCalls(), ElementsAre("AdsHandler.startLeadBoltServices(123456789)"));
}

// With the cursor at 1, a load report matters only if it comes from an entry before it, here
// AdMob.
TEST_F(BannerTest, ReportsThatDoNotConcernAMorePreferredNetworkChangeNothing)
{
    TolmoAdServiceX& ads = withBannerList({"ADMOB", "LEADBOLT", "HOUSE_AD"});
    ads.NAS_BannerFailedToLoad(8);
    // Discards what the switch to LeadBolt recorded, so the checks at the end see the loop alone.
    takeLogLines();
    takeHostCalls();
    for (int network : {6, 2, -1}) {  // not in the list; the network in charge; a less preferred one
        ads.NAS_BannerLoaded(network);
        EXPECT_EQ(ads.bannerCursor(), 1u) << network;
    }
    EXPECT_THAT(takeLogLines(bannerLog), IsEmpty());
    EXPECT_THAT(takeHostCalls(), IsEmpty());
}

// Walks a table of networks, one per list, and compares the host calls and log lines of starting
// and then hiding its banner.
TEST_F(BannerTest, EachNetworkIsAskedForWhatItDoes)
{
    // `initCalls` are the host calls expected besides the analytics event. `logsHide` tells
    // whether hiding writes a log line, which can happen without a host call, as for iADS.
    struct Case {
        std::string name;
        std::vector<std::string> initCalls;
        std::vector<std::string> hideCalls;
        bool logsHide;
    };
    const std::vector<Case> cases = {
        {"LEADBOLT", {"AdsHandler.startLeadBoltServices(123456789)"}, {"AdsHandler.hideLeadBoltBannerAd()"}, true},
        {"ADMOB", {}, {"AdsHandler.adMobHideBanner()"}, true},
        {"iADS", {}, {}, true},
        {"MOBIGIRL", {}, {}, false},
    };
    for (const Case& c : cases) {
        // The service is shared by all cases; installing a one-entry list puts the case's network
        // in charge and clears the records of the case before.
        TolmoAdServiceX& ads = withBannerList({c.name});
        // Goes from configuration name to id to display name, as the log and the events use the
        // last: "ADMOB" becomes "AdMob".
        const char* name = TolmoAdServiceX::getNetworkName(TolmoAdServiceX::IntegerValueforString(c.name));
        ads.NAS_InitBanner();
        std::vector<std::string> expected = {
            event("Monetization", "Ad Requested", std::string("Banner_Requested_") + name)};
        // The comparison is ordered, so the analytics event must come before the network's own
        // start call.
        expected.insert(expected.end(), c.initCalls.begin(), c.initCalls.end());
        EXPECT_EQ(takeHostCalls(), expected) << c.name;
        EXPECT_THAT(takeLogLines(bannerLog),
                    ElementsAre(std::string("Tolmo Ad Services | Ad Type: Banner | Method: Init | Network: ") + name))
            << c.name;
        ads.NAS_HideBanner();
        EXPECT_EQ(takeHostCalls(), c.hideCalls) << c.name;
        EXPECT_EQ(takeLogLines(bannerLog).size(), c.logsHide ? 1u : 0u) << c.name;
    }
}

// The InMobi placement follows the height of the device frame in pixels.
TEST_F(BannerTest, InMobiPlacementBands)
{
    // Each limit is tested on both sides: 720 and 719, 468 and 467, 320 and 319. Below 320 there
    // is no placement, and just the analytics event is expected, without an `IM_InitBanner` call.
    const std::vector<std::pair<float, std::string>> bands = {
        {1080, "1000000001"}, {720, "1000000001"}, {719, "1000000002"}, {468, "1000000002"},
        {467, "1000000003"},  {320, "1000000003"}, {319, ""},
    };
    for (const auto& [height, placement] : bands) {
        // Set before the banner is started, as the height then decides the placement; the width
        // stays the same throughout.
        director().setFrameSize({1280, height});
        TolmoAdServiceX& ads = withBannerList({"INMOBI"});
        ads.NAS_InitBanner();
        std::vector<std::string> expected = {event("Monetization", "Ad Requested", "Banner_Requested_InMobi")};
        if (!placement.empty())
            expected.push_back("AdsHandler.IM_InitBanner(0123456789abcdef0123456789abcdef, " + placement + ")");
        EXPECT_EQ(takeHostCalls(), expected) << height;
    }
}

// Switched off, the service ignores start, show and failure reports, so the cursor stays at 0.
TEST_F(BannerTest, WithShowAdsOffOnlyHidingWorks)
{
    TolmoAdServiceX& ads = withBannerList({"ADMOB", "HOUSE_AD"});
    ads.setShowAds(false);
    ads.NAS_InitBanner();
    ads.NAS_ShowBanner();
    ads.NAS_BannerFailedToLoad(8);
    EXPECT_EQ(ads.bannerCursor(), 0u);
    EXPECT_THAT(takeHostCalls(), IsEmpty());
    EXPECT_THAT(takeLogLines(bannerLog), IsEmpty());

    // The cursor still points at AdMob, so hiding reaches its host call. A banner already on
    // screen can thus be removed after ads are turned off.
    ads.NAS_HideBanner();
    EXPECT_THAT(takeHostCalls(), ElementsAre("AdsHandler.adMobHideBanner()"));
}

// No configuration could be had: the built-in lists apply and the AdMob banner starts.
TEST_F(BannerTest, AMissingConfigurationStartsTheDefaultBanner)
{
    // Takes the service without `NAS_Initialize`, so the null configuration alone has to bring in
    // the built-in lists.
    TolmoAdServiceX& ads = service();
    ads.configureDictionary(nullptr);
    EXPECT_TRUE(ads.showAds());
    EXPECT_EQ(ads.bannerPriorityList(), (TolmoAdServiceX::NetworkList{8}));
    EXPECT_THAT(takeHostCalls(), ElementsAre(event("Monetization", "Ad Requested", "Banner_Requested_AdMob")));
    EXPECT_THAT(takeLogLines(bannerLog),
                ElementsAre("Tolmo Ad Services | Ad Type: Banner | Method: Init | Network: AdMob"));
}

TEST_F(BannerTest, AServerConfigurationStartsItsFirstBannerNetwork)
{
    TolmoAdServiceX& ads = initialisedService();
    AdPlacementDictionary configuration{{"at_launch", entries({{"HOUSE_AD", 1, "Banner"}})}};
    ads.configureDictionary(&configuration);
    // The house banner is drawn by the game itself, so the analytics event is the one host call;
    // no network is started.
    EXPECT_THAT(takeHostCalls(), ElementsAre(event("Monetization", "Ad Requested", "Banner_Requested_House Ads")));
    frame();
    ASSERT_NE(houseBanner(), nullptr);
    EXPECT_EQ(houseBanner()->parent(), director().runningScene());
}

}  // namespace
