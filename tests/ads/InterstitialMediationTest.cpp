/*
 * Drives interstitial mediation through the service's public calls and checks the host calls,
 * events and log lines that come out. An init asks the networks in a placement's priority list for
 * an ad, a ready report adds a network id to that placement's ready list, and a show walks the
 * priority list until it meets a reported network, normally using that report up. The two lists
 * are separate state: a server configuration replaces the first and leaves the second. The tests
 * take the recorded calls and lines between steps, because taking also clears them.
 */
#include <gmock/gmock.h>

#include "AdsTestSupport.h"

using adstest::event;
using adstest::takeHostCalls;
using adstest::takeLogLines;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using InterstitialMediationTest = adstest::AdsFixture;
using List = TolmoAdServiceX::NetworkList;

const char* const logPrefix = "Tolmo Ad Services | Ad Type: ";

// What the start of the app asks for, in order, with the built-in lists.
TEST_F(InterstitialMediationTest, StartUpRequestsTheDefaultPlacementsInPriorityOrder)
{
    // Initialisation is done here by hand so that its own effect is covered: the exact match below
    // shows that NAS_Initialize makes no host call by itself.
    TolmoAdServiceX& ads = service();
    ads.NAS_Initialize();
    ads.NAS_InitInterstitial("game_start");
    ads.NAS_InitInterstitial("game_end");
    ads.NAS_CB_InitMoreApps();

    // The placement selects the event category and the Chartboost location: game_start gives
    // "Monetization v2" and cb_rev_loop, game_end gives "CrossPromotion" and cb_end_loop. An AdMob
    // request shows up only as its event, whereas a Chartboost request repeats id, signature and
    // session before caching, once per placement, and that order is part of the check.
    EXPECT_THAT(takeHostCalls(),
                ElementsAre(event("Monetization v2", "Ad Requested", "Interstitial AdMob game_start"),
                            event("Monetization v2", "Ad Requested", "Interstitial Chartboost game_start"),
                            "ChartboostBridge.setAppId(0123456789abcdef01234567)",
                            "ChartboostBridge.setAppSignature(0123456789abcdef0123456789abcdef01234567)",
                            "ChartboostBridge.startSession()", "ChartboostBridge.cacheInterstitial(cb_rev_loop)",
                            event("CrossPromotion", "Ad Requested", "Interstitial Chartboost game_end"),
                            "ChartboostBridge.setAppId(0123456789abcdef01234567)",
                            "ChartboostBridge.setAppSignature(0123456789abcdef0123456789abcdef01234567)",
                            "ChartboostBridge.startSession()", "ChartboostBridge.cacheInterstitial(cb_end_loop)",
                            event("CrossPromotion", "Ad Requested", "Interstitial AdMob game_end"),
                            "ChartboostBridge.cacheMoreApps()"));
    EXPECT_THAT(
        takeLogLines(logPrefix),
        ElementsAre(
            "Tolmo Ad Services | Ad Type: Interstistial | Method: Init | Network: AdMob | Placement: game_start",
            "Tolmo Ad Services | Ad Type: Interstistial | Method: Init | Network: Chartboost | Placement: game_start",
            "Tolmo Ad Services | Ad Type: Interstistial | Method: Init | Network: Chartboost | Placement: game_end",
            "Tolmo Ad Services | Ad Type: Interstistial | Method: Init | Network: AdMob | Placement: game_end"));

    // Nothing has reported ready yet: a show finds nothing and says nothing.
    ads.NAS_ShowInterstitial("game_start");
    EXPECT_THAT(takeHostCalls(), IsEmpty());
}

// The most preferred ready network wins; each show uses up one report.
TEST_F(InterstitialMediationTest, ShowsWalkThePriorityListOverTheReadyReports)
{
    TolmoAdServiceX& ads = initialisedService();
    // Reports are counted, not merged. With 8, 8, 6 reported and the priority list 8, 6, the first
    // two shows use up the two AdMob reports, the third falls through to Chartboost and the fourth
    // finds nothing left.
    ads.NAS_InterstitialReady(8, "game_start");
    ads.NAS_InterstitialReady(8, "game_start");
    ads.NAS_InterstitialReady(6, "game_start");
    EXPECT_THAT(
        takeLogLines(logPrefix),
        ElementsAre(
            "Tolmo Ad Services | Ad Type: Interstistial | Method: Ready | Network: AdMob | Placement: game_start",
            "Tolmo Ad Services | Ad Type: Interstistial | Method: Ready | Network: AdMob | Placement: game_start",
            "Tolmo Ad Services | Ad Type: Interstistial | Method: Ready | Network: Chartboost | Placement: "
            "game_start"));

    const std::vector<std::vector<std::string>> expectedShows = {
        {"AdsHandler.adMobPresentInterstaial()",
         event("Monetization v2", "Ad Show Call", "Interstitial AdMob game_start")},
        {"AdsHandler.adMobPresentInterstaial()",
         event("Monetization v2", "Ad Show Call", "Interstitial AdMob game_start")},
        {"ChartboostBridge.showInterstitial(cb_rev_loop)",
         event("Monetization v2", "Ad Show Call", "Interstitial Chartboost game_start")},
        {},
    };
    for (std::size_t i = 0; i < expectedShows.size(); ++i) {
        ads.NAS_ShowInterstitial("game_start");
        EXPECT_EQ(takeHostCalls(), expectedShows[i]) << "show " << i + 1;
    }
    // Once its reports are used up the ready list is empty but still there; a placement that never
    // had a report gives nullptr instead. Shows leave the priority list as it was.
    EXPECT_THAT(*ads.readyList("game_start"), IsEmpty());
    EXPECT_EQ(*ads.interstitialPriorityList("game_start"), (List{8, 6}));
}

TEST_F(InterstitialMediationTest, AShowChecksEachNetworkInTurnUntilOneIsReady)
{
    TolmoAdServiceX& ads = initialisedService();
    ads.NAS_InterstitialReady(6, "game_start");
    // Drops the line logged by the ready report, leaving only what the show writes.
    takeLogLines();
    ads.NAS_ShowInterstitial("game_start");
    EXPECT_THAT(
        takeLogLines(logPrefix),
        ElementsAre(
            "Tolmo Ad Services | Ad Type: Interstistial | Check Ready | Network: AdMob | Placement: game_start",
            "Tolmo Ad Services | Ad Type: Interstistial | Check Ready | Network: Chartboost | Placement: game_start",
            "Tolmo Ad Services | Ad Type: Interstistial | Method: Show | Network: Chartboost | Placement: game_start"));
    EXPECT_THAT(takeHostCalls(),
                ElementsAre("ChartboostBridge.showInterstitial(cb_rev_loop)",
                            event("Monetization v2", "Ad Show Call", "Interstitial Chartboost game_start")));
}

// In super cross-promotion mode only the end placement loads, and every show is served from it.
TEST_F(InterstitialMediationTest, SuperCrossPromotionModeServesEverythingFromTheEndPlacement)
{
    TolmoAdServiceX& ads = initialisedService();
    bool superMode = true;
    // The service calls this function when it needs the mode, so changing the captured variable is
    // enough to switch it.
    ads.setSuperCrossPromoModeSource([&] { return superMode; });

    ads.NAS_InitInterstitial("game_start");
    EXPECT_THAT(takeHostCalls(), IsEmpty());
    ads.NAS_InitInterstitial("game_end");
    EXPECT_EQ(takeHostCalls().size(), 6u) << "Chartboost's event, id, signature, session and cache; AdMob's event";

    ads.NAS_InterstitialReady(6, "game_end");
    // If the show looked at the start placement, this report would make it present AdMob. It is
    // still filed under game_start in this mode, which is why the last show of the test can use
    // it.
    ads.NAS_InterstitialReady(8, "game_start");
    ads.NAS_ShowInterstitial("game_start");
    EXPECT_THAT(takeHostCalls(),
                ElementsAre("ChartboostBridge.showInterstitial(cb_end_loop)",
                            event("CrossPromotion", "Ad Show Call", "Interstitial Chartboost game_end")));

    // The mode is read afresh on every call: once off, the start placement is itself again.
    superMode = false;
    ads.NAS_ShowInterstitial("game_start");
    EXPECT_THAT(takeHostCalls(),
                ElementsAre("AdsHandler.adMobPresentInterstaial()",
                            event("Monetization v2", "Ad Show Call", "Interstitial AdMob game_start")));
}

TEST_F(InterstitialMediationTest, WithShowAdsOffNothingLoadsShowsOrIsRecorded)
{
    TolmoAdServiceX& ads = initialisedService();
    // Made while ads are on, so it has to outlast the switch: the report for 6 sent while they are
    // off is dropped, leaving the list at 8 alone, and the show after switching back on uses the
    // old one.
    ads.NAS_InterstitialReady(8, "game_start");
    ads.setShowAds(false);
    takeLogLines();

    ads.NAS_InitInterstitial("game_start");
    ads.NAS_InterstitialReady(6, "game_start");
    ads.NAS_InterstitialFailedToLoad(6, "game_start");
    ads.NAS_ShowInterstitial("game_start");
    EXPECT_THAT(takeHostCalls(), IsEmpty());
    EXPECT_THAT(takeLogLines(), IsEmpty());
    EXPECT_EQ(*ads.readyList("game_start"), (List{8}));

    ads.setShowAds(true);
    ads.NAS_ShowInterstitial("game_start");
    EXPECT_EQ(takeHostCalls().front(), "AdsHandler.adMobPresentInterstaial()");
}

// A ready network that the service cannot show stops the walk: nothing is shown, its report
// stays, the show call is still counted, and the networks behind it are not reached.
TEST_F(InterstitialMediationTest, AReadyNetworkThatCannotBeShownBlocksThoseBehindIt)
{
    TolmoAdServiceX& ads = initialisedService();
    // at_launch feeds the game_start list. Priorities 1 and 2 put AdColony (7) before AdMob (8),
    // so the walk meets the network that cannot be shown first.
    AdPlacementDictionary configuration{
        {"at_launch", adstest::entries({{"ADCOLONY", 1, "Interstitial"}, {"ADMOB", 2, "Interstitial"}})}};
    ads.NAS_Initialize(configuration);
    ads.NAS_InterstitialReady(7, "game_start");
    ads.NAS_InterstitialReady(8, "game_start");
    takeLogLines();

    // The second attempt proves that the first left the state alone: report 7 was not used up, so
    // the walk stops at the same place although 8 is ready too.
    for (int attempt = 0; attempt < 2; ++attempt) {
        ads.NAS_ShowInterstitial("game_start");
        EXPECT_THAT(takeHostCalls(),
                    ElementsAre(event("Monetization v2", "Ad Show Call", "Interstitial AdColony game_start")));
        // There is no Show line and no Check Ready line for AdMob: the walk ended at 7 without
        // presenting.
        EXPECT_THAT(takeLogLines(logPrefix), ElementsAre("Tolmo Ad Services | Ad Type: Interstistial | Check Ready | "
                                                         "Network: AdColony | Placement: game_start"));
    }
    EXPECT_EQ(*ads.readyList("game_start"), (List{7, 8}));
}

TEST_F(InterstitialMediationTest, HeyzapUsesTheRewardedCallsOnlyForTheIncentivePlacement)
{
    TolmoAdServiceX& ads = initialisedService();
    ads.NAS_InitInterstitial("game_incentive");
    ads.NAS_InterstitialReady(5, "game_incentive");
    ads.NAS_ShowInterstitial("game_incentive");
    // The single request event shows that the built-in list for this placement holds Heyzap alone.
    // The rewarded calls take no arguments, while the ordinary ones below pass main_menu.
    EXPECT_THAT(takeHostCalls(),
                ElementsAre(event("Monetization v2", "Ad Requested", "Interstitial Heyzap game_incentive"),
                            "AdsHandler.initHZIncentivizedAd()", "AdsHandler.showHZIncentivizedAd()",
                            event("Monetization v2", "Ad Show Call", "Interstitial Heyzap game_incentive")));

    // The configuration makes Heyzap the only network for game_end, so init and show there
    // exercise the ordinary interstitial calls.
    ads.NAS_Initialize(AdPlacementDictionary{{"at_end", adstest::entries({{"HEYZAP", 1, "Interstitial"}})}});
    ads.NAS_InitInterstitial("game_end");
    ads.NAS_InterstitialReady(5, "game_end");
    ads.NAS_ShowInterstitial("game_end");
    EXPECT_THAT(takeHostCalls(), ElementsAre(event("CrossPromotion", "Ad Requested", "Interstitial Heyzap game_end"),
                                             "AdsHandler.initHZInterstitial(main_menu, 123456789)",
                                             "AdsHandler.showHZInterstitial(main_menu)",
                                             event("CrossPromotion", "Ad Show Call", "Interstitial Heyzap game_end")));
}

TEST_F(InterstitialMediationTest, APlacementWithoutAListNeitherLoadsNorShowsButKeepsItsReports)
{
    TolmoAdServiceX& ads = initialisedService();
    ads.NAS_InitInterstitial("game_mid");
    // A ready report needs no priority list: it creates the ready list on its own. The show has
    // nothing to walk, so 8 remains recorded.
    ads.NAS_InterstitialReady(8, "game_mid");
    ads.NAS_ShowInterstitial("game_mid");
    EXPECT_THAT(takeHostCalls(), IsEmpty());
    EXPECT_EQ(ads.interstitialPriorityList("game_mid"), nullptr);
    EXPECT_EQ(*ads.readyList("game_mid"), (List{8}));
}

TEST_F(InterstitialMediationTest, AFailedLoadIsOnlyLogged)
{
    TolmoAdServiceX& ads = initialisedService();
    ads.NAS_InterstitialFailedToLoad(8, "game_start");
    EXPECT_THAT(takeLogLines(logPrefix), ElementsAre("Tolmo Ad Services | Ad Type: Interstistial | Method: Failed to "
                                                     "Load | Network: AdMob | Placement: game_start"));
    EXPECT_THAT(takeHostCalls(), IsEmpty());
    // The failure neither triggers another request nor creates a ready list, hence nullptr and not
    // an empty list.
    EXPECT_EQ(ads.readyList("game_start"), nullptr);
}

// The built-in lists forget every report; a server configuration keeps them.
TEST_F(InterstitialMediationTest, DefaultsForgetReadyReportsAServerConfigurationKeepsThem)
{
    TolmoAdServiceX& ads = initialisedService();
    ads.NAS_InterstitialReady(8, "game_start");
    ads.NAS_Initialize(AdPlacementDictionary{{"at_launch", adstest::entries({{"ADMOB", 1, "Interstitial"}})}});
    EXPECT_EQ(*ads.readyList("game_start"), (List{8}));

    // A null dictionary makes the service fall back to the built-in lists. Those include AdMob for
    // game_start, so the empty show that follows comes from the lost report, not from a missing
    // network.
    ads.configureDictionary(nullptr);  // the configuration client gave up
    takeHostCalls();
    ads.NAS_ShowInterstitial("game_start");
    EXPECT_THAT(takeHostCalls(), IsEmpty());
    EXPECT_EQ(ads.readyList("game_start"), nullptr);
}

TEST_F(InterstitialMediationTest, NetworkNames)
{
    // -1 is a real id, that of the house ads, while 0, 3, 13, 18 and -2 have no name and give the
    // fallback text. The table runs one step past the named ids at both ends to pin that down.
    const std::vector<std::pair<int, const char*>> names = {{-1, "House Ads"},
                                                            {0, "No Ad Network found"},
                                                            {1, "iAds"},
                                                            {2, "Leadbolt"},
                                                            {3, "No Ad Network found"},
                                                            {4, "InMobi"},
                                                            {5, "Heyzap"},
                                                            {6, "Chartboost"},
                                                            {7, "AdColony"},
                                                            {8, "AdMob"},
                                                            {9, "Vungle"},
                                                            {10, "MobiGirl"},
                                                            {11, "Airpush"},
                                                            {12, "AppLovin"},
                                                            {13, "No Ad Network found"},
                                                            {14, "StartApp"},
                                                            {15, "AppNext"},
                                                            {16, "MobileCore"},
                                                            {17, "RevMob"},
                                                            {18, "No Ad Network found"},
                                                            {-2, "No Ad Network found"}};
    for (const auto& [id, name] : names) EXPECT_STREQ(TolmoAdServiceX::getNetworkName(id), name) << id;
}

}  // namespace
