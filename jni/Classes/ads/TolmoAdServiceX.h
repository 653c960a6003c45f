#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "AdNetwork.h"
#include "NetworkAdObj.h"

/// The game's ad mediation: decides which network fills each interstitial placement and the
/// banner, in an order of preference, and asks the app's Java side (or the Chartboost bridge)
/// to load and show. What the networks did comes back through the Java ad handler's callbacks
/// (the Java_com_tolmoapps_AdNetworks_AdsHandler_* entry points). One instance, made on first
/// use and never destroyed; every operation runs on the game thread.
class TolmoAdServiceX {
public:
    /// Network ids in the order of preference, most preferred first.
    using NetworkList = std::vector<int>;

    static constexpr const char* placementGameStart = "game_start";
    static constexpr const char* placementGameMid = "game_mid";
    static constexpr const char* placementGameEnd = "game_end";
    static constexpr const char* placementGameIncentive = "game_incentive";

    /// The one instance: show-ads off, no lists, banner cursor 0 until `NAS_Initialize`.
    static TolmoAdServiceX* sharedTolmoAdServiceX();
    /// Replaces the instance by a new one in its first state. For tests only.
    static void resetForTests();

    // Interstitials.
    /// The built-in lists: "game_start" AdMob then Chartboost, "game_end" Chartboost then
    /// AdMob, "game_incentive" Heyzap, banner AdMob; forgets every ready report; show-ads on.
    void NAS_Initialize();
    void NAS_InitInterstitial(const std::string& placement) { NAS_InitAllInterstitial(placement); }
    /// Asks every network of the placement's list to load, in list order.
    void NAS_InitAllInterstitial(const std::string& placement);
    void NAS_ShowInterstitial(const std::string& placement) { NAS_ShowReadyInterstitial(placement); }
    /// Shows the ad of the most preferred network that has reported ready for the placement;
    /// at most one ad per call.
    void NAS_ShowReadyInterstitial(const std::string& placement);
    /// Host callback: `network` has an interstitial loaded for `placement`.
    void NAS_InterstitialReady(int network, const std::string& placement);
    /// Host callback: `network` could not load for `placement`. Logged only.
    void NAS_InterstitialFailedToLoad(int network, const std::string& placement);

    void setShowAds(bool value) { showAds_ = value; }
    bool showAds() const { return showAds_; }

    /// Display name of a network id ("AdMob", "No Ad Network found" for unknown ids).
    static const char* getNetworkName(int network);
    /// True when `list` holds `network`.
    static bool isNetworkAvailable(int network, const NetworkList& list);
    /// First index of `network` in `list`, or -1.
    static int indexOfNetworkInList(int network, const NetworkList& list);

    // Server configurations.
    /// Makes the interstitial and banner lists from a server configuration (placement tags
    /// "at_launch", "at_end", "at_mid"); keeps the ready reports and the show-ads flag.
    void NAS_Initialize(const AdPlacementDictionary& dictionary);
    /// A configuration arrived (`dictionary`) or none could be had (null: the built-in lists);
    /// then the banner starts.
    void configureDictionary(const AdPlacementDictionary* dictionary);
    /// Orders `list` by ad priority, ascending, keeping the order of equal priorities; returns
    /// `list`. The entries must not be null.
    static NetworkAdList& bubble_sort(NetworkAdList& list);
    /// Network id of a configuration name ("ADMOB" is 8); -1 (house ads) for "HOUSE_AD" and for
    /// every name it does not know. Case-sensitive.
    static int IntegerValueforString(const std::string& name);

    // Banner: one network at a time, the one at the cursor of the banner list.
    void NAS_InitBanner();
    void NAS_ShowBanner();
    void NAS_HideBanner();
    /// Host callback: the banner of `network` loaded; a more preferred network takes over.
    void NAS_BannerLoaded(int network);
    /// Host callback: the current banner failed; the next network of the list takes over.
    void NAS_BannerFailedToLoad(int network);
    /// The network at the banner cursor, or -1 (house ads) once the cursor has passed the end.
    int currentBannerNetwork() const;

    // Host utilities.
    /// Host callback: a rewarded ad was watched to its end.
    void NAS_RewardUser();
    /// Shows the engine's message box when both texts are given (null means absent).
    void NAS_showNativeMessageBox(const char* title, const char* message);
    /// Host callback: the answer of an installed-app check. Logged only.
    void NAS_checkApplicationInstalled(bool installed);
    /// True when the host says the package is installed; false when it cannot be asked.
    bool NAS_isApplicationInstalled(const std::string& packageId);
    /// For tests, which have no Java side: `installed` answers NAS_isApplicationInstalled
    /// instead of the host; empty puts the host back. The desktop program sets none and asks
    /// the host, which answers false without a Java side.
    void setInstalledAppsStandIn(std::function<bool(const std::string&)> installed)
    {
        installedAppsStandIn_ = std::move(installed);
    }
    /// True when the host reports a reachable network.
    bool NAS_checkNetworkAvailability();
    /// Host callback: games-service sign-in ended (0 connected, 1 failed) or was suspended (2).
    void NAS_signInStatus(int status);

    // Per-network operations.
    void NAS_CB_Init();
    void NAS_CB_InitInterstitial(const std::string& placement);
    void NAS_CB_ShowInterstitial(const std::string& placement);
    void NAS_CB_InitMoreApps();
    void NAS_CB_ShowMoreApps();
    void NAS_HZ_InitInterstitial();
    void NAS_HZ_ShowInterstitial();
    void NAS_HZ_InitIncentiveAd();
    void NAS_HZ_ShowIncentiveAd();
    /// Nothing: AdMob's host side loads its interstitial on its own.
    void NAS_AM_InitInterstitial() {}
    void NAS_AM_ShowInterstitial();
    void NAS_AM_HideBanner();
    void NAS_RM_InitInterstitial();
    void NAS_RM_ShowInterstitial();
    void NAS_HA_ShowHouseAdBanner();
    void NAS_LB_InitBanner();
    void NAS_LB_HideBanner();
    /// The InMobi banner, with the placement of the device frame's height band; nothing for
    /// frames under 320 pixels high.
    void NAS_IM_InitBanner();

    // What the mediation knows, for its users' checks.
    /// The placement's priority list, or null when it has none.
    const NetworkList* interstitialPriorityList(const std::string& placement) const;
    /// The placement's ready reports, oldest first, or null before its first report.
    const NetworkList* readyList(const std::string& placement) const;
    const NetworkList& bannerPriorityList() const { return bannerPriorities_; }
    std::size_t bannerCursor() const { return bannerCursor_; }

    // Links to the configuration client and the cross-promotion catalogue.
    /// Answers whether the configuration client runs in super cross-promotion mode; asked
    /// afresh by every load and show. Unset (the game before its client starts): off.
    void setSuperCrossPromoModeSource(std::function<bool()> source) { superCrossPromoModeSource_ = std::move(source); }
    /// Called when a games-service sign-in attempt has ended (status 0 or 1); the catalogue
    /// records it there.
    void setSignInResponseHandler(std::function<void()> handler) { signInResponseHandler_ = std::move(handler); }

private:
    TolmoAdServiceX() = default;
    bool isSuperCrossPromoMode() const;
    bool bannerNetworkInCharge(int network) const { return isNetworkAvailable(network, bannerPriorities_); }
    /// Logs and makes one banner step of `network`, if its row takes part in it.
    void runBannerStep(const char* method, int network, AdNetwork::BannerStep AdNetwork::*step);

    bool showAds_ = false;
    std::map<std::string, NetworkList> interstitialPriorities_;
    std::map<std::string, NetworkList> readyLists_;
    NetworkList bannerPriorities_;
    std::size_t bannerCursor_ = 0;
    std::function<bool()> superCrossPromoModeSource_;
    std::function<void()> signInResponseHandler_;
    std::function<bool(const std::string&)> installedAppsStandIn_;
};
