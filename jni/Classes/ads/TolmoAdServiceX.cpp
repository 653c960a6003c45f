/*
 * Chooses which ad network serves each interstitial placement and the banner, and passes each
 * request on through that network's AdNetwork row. A configuration call fills the priority lists.
 * Loads then go to a placement's whole list, ready reports collect per placement, and a show uses
 * up one report of the most preferred network that has one. The banner follows a cursor instead:
 * failures push it forward, and a load report from a more preferred network pulls it back. Loads
 * and shows started here do nothing while show-ads is off, so NAS_Initialize() or setShowAds(true)
 * must come first.
 */
#include "TolmoAdServiceX.h"

#include <algorithm>
#include <cassert>

#include "AdNetwork.h"
#include "AdNetworkId.h"
#include "AdSettings.h"
#include "ChartboostX.h"
#include "PrioritySort.h"
#include "TolmoHouseAdsX.h"
#include "bridge/AdMobX.h"
#include "bridge/GoogleAnalyticsX.h"
#include "bridge/HeyZapX.h"
#include "bridge/HostBridge.h"
#include "bridge/InMobiX.h"
#include "bridge/LeadboltX.h"
#include "bridge/RevMobX.h"
#include "bridge/TolmoReachabilityX.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/MessageBox.h"

namespace {

TolmoAdServiceX* theService = nullptr;

const std::string gameStart = TolmoAdServiceX::placementGameStart;
const std::string gameMid = TolmoAdServiceX::placementGameMid;
const std::string gameEnd = TolmoAdServiceX::placementGameEnd;
const std::string gameIncentive = TolmoAdServiceX::placementGameIncentive;

// Placement tags of a server configuration.
const std::string tagAtLaunch = "at_launch";
const std::string tagAtEnd = "at_end";
const std::string tagAtMid = "at_mid";

// Compared exactly, case included, with an entry's ad type.
const std::string typeInterstitial = "Interstitial";
const std::string typeBanner = "Banner";
const std::string typeVideo = "Video";

// The end-of-treatment placement is counted as cross promotion, every other one as
// monetisation.
const char* interstitialCategory(const std::string& placement)
{
    return placement == gameEnd ? "CrossPromotion" : "Monetization v2";
}

// The label format "Interstitial %s %s" (network name, placement), built without a length limit.
std::string interstitialLabel(int network, const std::string& placement)
{
    return std::string("Interstitial ") + TolmoAdServiceX::getNetworkName(network) + " " + placement;
}

// Only "game_start" has a Chartboost location of its own; "game_mid" and "game_end" share
// "cb_end_loop". Load and show must both map through here, or an ad would be cached under one
// location and asked for under another.
const char* chartboostLocation(const std::string& placement)
{
    return placement == gameStart ? "cb_rev_loop" : "cb_end_loop";
}

void logInterstitial(const char* method, int network, const std::string& placement)
{
    engine::log("Tolmo Ad Services | Ad Type: Interstistial | Method: %s | Network: %s | Placement: %s", method,
                TolmoAdServiceX::getNetworkName(network), placement.c_str());
}

void logBanner(const char* method, int network)
{
    engine::log("Tolmo Ad Services | Ad Type: Banner | Method: %s | Network: %s", method,
                TolmoAdServiceX::getNetworkName(network));
}

struct Buckets {
    NetworkAdList interstitials;
    NetworkAdList banners;
    NetworkAdList videos;
};

// Splits one placement's entries by ad type, keeping document order inside each bucket. A tag the
// dictionary lacks gives three empty buckets, and an entry of an unknown type is logged but placed
// nowhere. `logFormat` must hold exactly one %s, for the network name. Skipping null entries here
// is what lets the callers pass the buckets to bubble_sort, which does not accept them.
Buckets sortIntoBuckets(const AdPlacementDictionary& dictionary, const std::string& tag, const char* logFormat)
{
    Buckets buckets;
    auto it = dictionary.find(tag);
    if (it == dictionary.end()) return buckets;
    for (const engine::Ref<NetworkAdObj>& entry : it->second) {
        if (!entry) continue;  // a hole in a hand-made list: nothing to place
        engine::log(logFormat, entry->getAdName().c_str());
        const std::string& type = entry->getAdType();
        if (type == typeInterstitial)
            buckets.interstitials.push_back(entry);
        else if (type == typeBanner)
            buckets.banners.push_back(entry);
        else if (type == typeVideo)
            buckets.videos.push_back(entry);
    }
    return buckets;
}

}  // namespace

TolmoAdServiceX* TolmoAdServiceX::sharedTolmoAdServiceX()
{
    if (!theService) theService = new TolmoAdServiceX();
    return theService;
}

// Pointers fetched before this call dangle afterwards, so the instance must be fetched again. The
// handlers and sources set on the old one are gone too.
void TolmoAdServiceX::resetForTests()
{
    delete theService;
    theService = new TolmoAdServiceX();
}

void TolmoAdServiceX::NAS_Initialize()
{
    // Clearing first removes lists that an earlier server configuration made. "game_mid" gets no
    // built-in list, so loads and shows for it find nothing until a configuration supplies one.
    interstitialPriorities_.clear();
    readyLists_.clear();
    showAds_ = true;
    interstitialPriorities_[gameStart] = {AdNetworkId::adMob, AdNetworkId::chartboost};
    interstitialPriorities_[gameEnd] = {AdNetworkId::chartboost, AdNetworkId::adMob};
    interstitialPriorities_[gameIncentive] = {AdNetworkId::heyzap};
    bannerPriorities_ = {AdNetworkId::adMob};
    bannerCursor_ = 0;
}

bool TolmoAdServiceX::isSuperCrossPromoMode() const
{
    // The source is tested first because calling an empty std::function throws.
    return superCrossPromoModeSource_ && superCrossPromoModeSource_();
}

void TolmoAdServiceX::NAS_InitAllInterstitial(const std::string& placement)
{
    if (!showAds_) return;
    // In this mode NAS_ShowReadyInterstitial turns every placement into "game_end", so an ad
    // loaded for another placement would not be shown.
    if (isSuperCrossPromoMode() && placement != gameEnd) return;
    auto it = interstitialPriorities_.find(placement);
    if (it == interstitialPriorities_.end()) return;
    // A copy: the host may call back into the service while a load is asked for.
    const NetworkList networks = it->second;
    for (int network : networks) {
        // Sent before the row is looked up, so networks without a load call of their own are
        // counted as requested too.
        GoogleAnalyticsX::GA_sendEvent(interstitialCategory(placement), "Ad Requested",
                                       interstitialLabel(network, placement));
        const AdNetwork* row = AdNetwork::find(network);
        if (!row || !row->initInterstitial) continue;
        logInterstitial("Init", network, placement);
        row->initInterstitial(*this, placement);
    }
}

// Reports are not merged: a network that reports twice stands in the list twice and can be shown
// twice, since each show removes one report. The placement's list is made by its first report,
// even when the placement has no priority list.
void TolmoAdServiceX::NAS_InterstitialReady(int network, const std::string& placement)
{
    if (!showAds_) return;
    logInterstitial("Ready", network, placement);
    readyLists_[placement].push_back(network);
}

// Neither list changes. The network simply has no new ready report, so a later show passes over it
// unless an older report is still waiting.
void TolmoAdServiceX::NAS_InterstitialFailedToLoad(int network, const std::string& placement)
{
    if (!showAds_) return;
    logInterstitial("Failed to Load", network, placement);
}

// Walks the priority list, not the ready list, so preference decides and not the order in which
// reports came. With priorities {chartboost, adMob} and only adMob ready, chartboost is passed
// over, then adMob's report is removed, its ad shown and the loop left. If no listed network is
// ready, nothing is shown and no event is sent.
void TolmoAdServiceX::NAS_ShowReadyInterstitial(const std::string& requested)
{
    if (!showAds_) return;
    // Replaced before both lookups, so the priorities and the ready reports come from the same
    // placement.
    const std::string placement = isSuperCrossPromoMode() ? gameEnd : requested;
    auto priorities = interstitialPriorities_.find(placement);
    auto ready = readyLists_.find(placement);
    if (priorities == interstitialPriorities_.end() || ready == readyLists_.end() || ready->second.empty()) return;
    const NetworkList networks = priorities->second;
    for (int network : networks) {
        engine::log("Tolmo Ad Services | Ad Type: Interstistial | Check Ready | Network: %s | Placement: %s",
                    getNetworkName(network), placement.c_str());
        NetworkList& readyNetworks = readyLists_[placement];
        auto hit = std::find(readyNetworks.begin(), readyNetworks.end(), network);
        if (hit == readyNetworks.end()) continue;
        const AdNetwork* row = AdNetwork::find(network);
        const bool showable = row && row->showsInterstitials();
        // The report is used up before the host is asked to show, so that a ready report the
        // host sends from inside the show call is kept as a new one.
        if (showable) {
            readyNetworks.erase(hit);
            logInterstitial("Show", network, placement);
            row->showInterstitial(*this, placement);
        }
        GoogleAnalyticsX::GA_sendEvent(interstitialCategory(placement), "Ad Show Call",
                                       interstitialLabel(network, placement));
        return;
    }
}

const char* TolmoAdServiceX::getNetworkName(int network)
{
    const AdNetwork* row = AdNetwork::find(network);
    // Covers both an id without a row and a row without a name, so callers can pass the result to
    // %s or to a std::string unchecked.
    return row && row->name ? row->name : "No Ad Network found";
}

bool TolmoAdServiceX::isNetworkAvailable(int network, const NetworkList& list)
{
    return std::find(list.begin(), list.end(), network) != list.end();
}

int TolmoAdServiceX::indexOfNetworkInList(int network, const NetworkList& list)
{
    auto it = std::find(list.begin(), list.end(), network);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// Rebuilds the lists in three steps: entries are grouped by type, sorted by priority where the
// placement asks for it, and turned from names into network ids. The three interstitial lists are
// made even when their tag is absent, and are then empty rather than missing. "game_incentive"
// gets no list here, because the map is cleared first.
void TolmoAdServiceX::NAS_Initialize(const AdPlacementDictionary& dictionary)
{
    Buckets launch = sortIntoBuckets(dictionary, tagAtLaunch, "At_Launch %s");
    engine::log("%s", "at_end");
    Buckets end = sortIntoBuckets(dictionary, tagAtEnd, "AT_End %s");
    Buckets mid = sortIntoBuckets(dictionary, tagAtMid, "At_Mid %s");

    interstitialPriorities_.clear();

    engine::log("priority List Array Interstitals Start");
    NetworkList& startList = interstitialPriorities_[gameStart];
    // The bucket is sorted in place and returned by reference, so priorities 3, 1, 2 are read as
    // 1, 2, 3. A name without a row still takes its place in the list, as the house ads id.
    for (const engine::Ref<NetworkAdObj>& entry : bubble_sort(launch.interstitials)) {
        engine::log("priority List Array Interstitals Start %s", entry->getAdName().c_str());
        startList.push_back(IntegerValueforString(entry->getAdName()));
    }

    // The middle placement keeps the document's order.
    NetworkList& midList = interstitialPriorities_[gameMid];
    for (const engine::Ref<NetworkAdObj>& entry : mid.interstitials)
        midList.push_back(IntegerValueforString(entry->getAdName()));

    engine::log("priority List Array Interstitals End");
    NetworkList& endList = interstitialPriorities_[gameEnd];
    for (const engine::Ref<NetworkAdObj>& entry : bubble_sort(end.interstitials)) {
        engine::log("priority List Array Interstitals End %s", entry->getAdName().c_str());
        endList.push_back(IntegerValueforString(entry->getAdName()));
    }

    engine::log("priority List Array Banner");
    bannerPriorities_.clear();
    // The banner list comes from the "at_launch" entries alone; banners under the other tags do
    // not reach it.
    for (const engine::Ref<NetworkAdObj>& entry : bubble_sort(launch.banners)) {
        engine::log("%s", entry->getAdName().c_str());
        bannerPriorities_.push_back(IntegerValueforString(entry->getAdName()));
    }
    // The old cursor counted positions in the replaced list and could lie past the end of the new
    // one.
    bannerCursor_ = 0;
}

// The lists must be in place before the banner starts, since NAS_InitBanner reads the list and the
// cursor. Only the built-in path turns show-ads on; with a server configuration the flag stays as
// it was, and if it is off the banner does not start.
void TolmoAdServiceX::configureDictionary(const AdPlacementDictionary* dictionary)
{
    if (dictionary)
        NAS_Initialize(*dictionary);
    else
        NAS_Initialize();
    NAS_InitBanner();
}

NetworkAdList& TolmoAdServiceX::bubble_sort(NetworkAdList& list)
{
    sortByPriorityLogged(list, [](const engine::Ref<NetworkAdObj>& entry) {
        // The assert is compiled out when NDEBUG is defined, so callers have to keep null entries
        // out themselves, as sortIntoBuckets does.
        assert(entry && "bubble_sort: the list holds an empty entry");
        return entry->getAdPriority();
    });
    for (const engine::Ref<NetworkAdObj>& entry : list) engine::log("priority List %s", entry->getAdName().c_str());
    return list;
}

int TolmoAdServiceX::IntegerValueforString(const std::string& name)
{
    // "HOUSE_AD", and every name this build does not know, is served by the house ads.
    const AdNetwork* row = AdNetwork::findByConfigurationName(name);
    return row ? row->id : AdNetworkId::houseAds;
}

int TolmoAdServiceX::currentBannerNetwork() const
{
    // The cursor may equal the list's size, which means every network has failed or the list is
    // empty; the bounds test keeps that state from reading past the end.
    return bannerCursor_ < bannerPriorities_.size() ? bannerPriorities_[bannerCursor_] : AdNetworkId::houseAds;
}

void TolmoAdServiceX::NAS_InitBanner()
{
    if (!showAds_) return;
    int network = currentBannerNetwork();
    // With an empty list or a cursor past the end, the current network is the house ads id. That
    // passes this test only if the list itself names the house ads, so otherwise no banner is
    // requested.
    if (!bannerNetworkInCharge(network)) return;
    GoogleAnalyticsX::GA_sendEvent("Monetization", "Ad Requested",
                                   std::string("Banner_Requested_") + getNetworkName(network));
    runBannerStep("Init", network, &AdNetwork::initBanner);
}

void TolmoAdServiceX::NAS_ShowBanner()
{
    if (!showAds_) return;
    int network = currentBannerNetwork();
    if (!bannerNetworkInCharge(network)) return;
    runBannerStep("Show", network, &AdNetwork::showBanner);
}

void TolmoAdServiceX::NAS_HideBanner()
{
    // Works with show-ads off too, so that switching ads off can take a banner down.
    int network = currentBannerNetwork();
    if (!bannerNetworkInCharge(network)) return;
    runBannerStep("Hide", network, &AdNetwork::hideBanner);
}

// `step` is a pointer to member that picks the init, show or hide entry of the network's row, so
// the three banner operations share one path. An entry that does not serve is skipped silently;
// one that serves but has no call is logged and nothing more.
void TolmoAdServiceX::runBannerStep(const char* method, int network, AdNetwork::BannerStep AdNetwork::*step)
{
    const AdNetwork* row = AdNetwork::find(network);
    if (!row || !(row->*step).serves) return;
    logBanner(method, network);
    if ((row->*step).call) (row->*step).call(*this);
}

// The cursor stops at the list's size, however many failures arrive. With {8, 5} and cursor 0, a
// first failure moves to 1 and shows 5. A second moves to 2, where the current network is the
// house ads id, which is not in this list, so nothing is shown and later reports return at the
// first test.
void TolmoAdServiceX::NAS_BannerFailedToLoad(int network)
{
    if (!showAds_ || !bannerNetworkInCharge(currentBannerNetwork())) return;
    // The report is not compared with the network in charge: any failure moves the banner on.
    if (bannerCursor_ < bannerPriorities_.size()) ++bannerCursor_;
    NAS_ShowBanner();
}

// Only a network that stands before the cursor takes over; a report from the current network or a
// later one changes nothing. With {8, 5} and cursor 1, a report from 8 has index 0, so 5 is
// hidden, the cursor goes to 0 and 8 is shown.
void TolmoAdServiceX::NAS_BannerLoaded(int network)
{
    if (!showAds_ || !bannerNetworkInCharge(currentBannerNetwork())) return;
    int index = indexOfNetworkInList(network, bannerPriorities_);
    if (index < 0 || static_cast<std::size_t>(index) >= bannerCursor_) return;
    // Hiding acts on the network at the cursor, so it has to happen before the cursor moves;
    // afterwards it would hide the new banner and leave the old one up.
    NAS_HideBanner();
    bannerCursor_ = static_cast<std::size_t>(index);
    NAS_ShowBanner();
}

void TolmoAdServiceX::NAS_RewardUser()
{
    engine::log("Reward Called!");
    engine::messageBox("Success !!", "Character Unlocked");
}

void TolmoAdServiceX::NAS_showNativeMessageBox(const char* title, const char* message)
{
    if (!title || !message) return;
    // The message goes first here, the reverse of this method's own parameter order.
    engine::messageBox(message, title);
}

void TolmoAdServiceX::NAS_checkApplicationInstalled(bool installed)
{
    engine::log(installed ? "isAppInstalled TRUE!" : "isAppInstalled FALSE!");
    engine::log("isAppInstalled called!");
}

bool TolmoAdServiceX::NAS_isApplicationInstalled(const std::string& packageId)
{
    if (installedAppsStandIn_) return installedAppsStandIn_(packageId);
    return isApplicationInstalledJNI(packageId);
}

bool TolmoAdServiceX::NAS_checkNetworkAvailability()
{
    return TolmoReachabilityX::ReturnNetworkStatus() == TolmoReachabilityX::reachable;
}

void TolmoAdServiceX::NAS_signInStatus(int status)
{
    switch (status) {
    // A failed sign-in also calls the handler, because it stands for an attempt that has ended,
    // not one that succeeded. A suspended connection is only logged, and other values are ignored.
    case 0:
    case 1:
        engine::log(status == 0 ? "GPS>> status connected" : "GPS>> status failed");
        if (signInResponseHandler_) signInResponseHandler_();
        break;
    case 2: engine::log("GPS>> status suspended"); break;
    default: break;
    }
}

// The pointer leads into the map, and both NAS_Initialize overloads clear that map, so it must not
// be kept across a configuration.
const TolmoAdServiceX::NetworkList* TolmoAdServiceX::interstitialPriorityList(const std::string& placement) const
{
    auto it = interstitialPriorities_.find(placement);
    return it == interstitialPriorities_.end() ? nullptr : &it->second;
}

// Null and empty differ: a placement whose reports have all been used up returns an empty list.
// NAS_Initialize() without a dictionary clears the map and ends the pointer's validity.
const TolmoAdServiceX::NetworkList* TolmoAdServiceX::readyList(const std::string& placement) const
{
    auto it = readyLists_.find(placement);
    return it == readyLists_.end() ? nullptr : &it->second;
}

void TolmoAdServiceX::NAS_CB_Init()
{
    ChartboostX* chartboost = ChartboostX::sharedChartboostX();
    const AdSettings& settings = AdSettings::current();
    // The id and signature are handed over before startSession, so that the session begins with
    // them.
    chartboost->setAppId(std::string(settings.chartboostAppId));
    chartboost->setAppSignature(std::string(settings.chartboostAppSignature));
    chartboost->startSession();
}

void TolmoAdServiceX::NAS_CB_InitInterstitial(const std::string& placement)
{
    ChartboostX::sharedChartboostX()->cacheInterstitial(chartboostLocation(placement));
}

void TolmoAdServiceX::NAS_CB_ShowInterstitial(const std::string& placement)
{
    ChartboostX::sharedChartboostX()->showInterstitial(chartboostLocation(placement));
}

void TolmoAdServiceX::NAS_CB_InitMoreApps() { ChartboostX::sharedChartboostX()->cacheMoreApps(); }

void TolmoAdServiceX::NAS_CB_ShowMoreApps() { ChartboostX::sharedChartboostX()->showMoreApps(); }

void TolmoAdServiceX::NAS_HZ_InitInterstitial()
{
    // Load and show name the same "main_menu" tag, whatever the game's placement is; a change to
    // one must be made in the other.
    HeyZapX::HZ_InitInterstitial("main_menu", AdSettings::current().heyzapNumber);
}

void TolmoAdServiceX::NAS_HZ_ShowInterstitial() { HeyZapX::HZ_ShowInterstitial("main_menu"); }

void TolmoAdServiceX::NAS_HZ_InitIncentiveAd() { HeyZapX::HZ_InitIncentiveAd(); }

void TolmoAdServiceX::NAS_HZ_ShowIncentiveAd() { HeyZapX::HZ_ShowIncentiveAd(); }

void TolmoAdServiceX::NAS_AM_ShowInterstitial() { AdMobX::AM_presentInterstial(); }

void TolmoAdServiceX::NAS_AM_HideBanner() { AdMobX::AM_hideBanner(); }

void TolmoAdServiceX::NAS_RM_InitInterstitial() { RevMobX::RM_initInterstial(); }

void TolmoAdServiceX::NAS_RM_ShowInterstitial() { RevMobX::RM_presentInterstial(); }

void TolmoAdServiceX::NAS_HA_ShowHouseAdBanner() { TolmoHouseAdsX::sharedTolmoHouseAdsX()->NHA_showHouseBannerAd(); }

void TolmoAdServiceX::NAS_LB_InitBanner() { LeadboltX::startAds(std::string(AdSettings::current().leadboltSectionId)); }

void TolmoAdServiceX::NAS_LB_HideBanner() { LeadboltX::hideBannerAds(); }

// Picks the placement by frame height, testing the tallest band first so that each later test
// needs only its lower bound. A height of 800 takes the large placement, 719 the medium, 467 the
// small, and 319 returns before the bridge is called.
void TolmoAdServiceX::NAS_IM_InitBanner()
{
    const AdSettings& settings = AdSettings::current();
    float height = engine::Director::instance().frameSize().height;
    std::int64_t placement = 0;
    if (height >= 720)
        placement = settings.inMobiPlacementLarge;
    else if (height >= 468)
        placement = settings.inMobiPlacementMedium;
    else if (height >= 320)
        placement = settings.inMobiPlacementSmall;
    else
        return;
    InMobiX::IM_initBanenr(std::string(settings.inMobiAppId), placement);
}
