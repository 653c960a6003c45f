/*
 * Describes the ad networks as a constant table whose rows join ids and names to function
 * pointers, so that callers can reach a network without branching on its id. The small functions
 * ahead of the table adapt service methods of differing shapes to the two pointer types, dropping
 * the placement where the method takes none. Both lookups scan the rows in order and return a
 * pointer into the table, which callers must not delete.
 */
#include "AdNetwork.h"

#include "AdNetworkId.h"
#include "TolmoAdServiceX.h"
#include "TolmoHouseAdsX.h"

namespace {

using Service = TolmoAdServiceX;

// The incentive placement has its own kind of ad; all other placements share one interstitial, so
// their names go no further. heyzapShow must branch the same way, or it would show an ad other
// than the one loaded.
void heyzapInit(Service& s, const std::string& placement)
{
    if (placement == TolmoAdServiceX::placementGameIncentive)
        s.NAS_HZ_InitIncentiveAd();
    else
        s.NAS_HZ_InitInterstitial();
}

void heyzapShow(Service& s, const std::string& placement)
{
    if (placement == TolmoAdServiceX::placementGameIncentive)
        s.NAS_HZ_ShowIncentiveAd();
    else
        s.NAS_HZ_ShowInterstitial();
}

// Calls NAS_CB_Init on every load, ahead of the request for the placement. Unlike Heyzap's calls,
// these pass the placement on.
void chartboostInit(Service& s, const std::string& placement)
{
    s.NAS_CB_Init();
    s.NAS_CB_InitInterstitial(placement);
}

void chartboostShow(Service& s, const std::string& placement) { s.NAS_CB_ShowInterstitial(placement); }
void adMobInit(Service& s, const std::string&) { s.NAS_AM_InitInterstitial(); }
void adMobShow(Service& s, const std::string&) { s.NAS_AM_ShowInterstitial(); }
void revMobInit(Service& s, const std::string&) { s.NAS_RM_InitInterstitial(); }
void revMobShow(Service& s, const std::string&) { s.NAS_RM_ShowInterstitial(); }

void houseBanner(Service& s) { s.NAS_HA_ShowHouseAdBanner(); }
// Goes straight to the house ads object; the unused service parameter is there to fit BannerCall.
void houseBannerHide(Service&) { TolmoHouseAdsX::sharedTolmoHouseAdsX()->NHA_hideHouseBannerAd(); }
void leadboltBanner(Service& s) { s.NAS_LB_InitBanner(); }
void leadboltBannerHide(Service& s) { s.NAS_LB_HideBanner(); }
void inMobiBanner(Service& s) { s.NAS_IM_InitBanner(); }
void adMobBannerHide(Service& s) { s.NAS_AM_HideBanner(); }

// A step comes in three shapes: none takes no part, logged takes part without a call, and calls(f)
// takes part and runs f. Since logged has serves true and a null call, code running a step must
// test the pointer as well.
constexpr AdNetwork::BannerStep none{};
constexpr AdNetwork::BannerStep logged{true, nullptr};
constexpr AdNetwork::BannerStep calls(AdNetwork::BannerCall call) { return {true, call}; }

// The banners of iAds, AdMob and MobiGirl are the host's own: their steps are only logged.
const std::vector<AdNetwork> networks = {
    // id, name, configuration name, interstitial load and show, banner init, show and hide
    {AdNetworkId::houseAds, "House Ads", "HOUSE_AD", nullptr, nullptr, calls(houseBanner), calls(houseBanner),
     calls(houseBannerHide)},
    {AdNetworkId::iAds, "iAds", "iADS", nullptr, nullptr, logged, logged, logged},
    {AdNetworkId::leadbolt, "Leadbolt", "LEADBOLT", nullptr, nullptr, calls(leadboltBanner), calls(leadboltBanner),
     calls(leadboltBannerHide)},
    {AdNetworkId::playHaven, nullptr, "PLAYHAVEN", nullptr, nullptr, none, none, none},
    {AdNetworkId::inMobi, "InMobi", "INMOBI", nullptr, nullptr, calls(inMobiBanner), logged, logged},
    {AdNetworkId::heyzap, "Heyzap", "HEYZAP", heyzapInit, heyzapShow, none, none, none},
    {AdNetworkId::chartboost, "Chartboost", "CHARTBOOST", chartboostInit, chartboostShow, none, none, none},
    {AdNetworkId::adColony, "AdColony", "ADCOLONY", nullptr, nullptr, none, none, none},
    {AdNetworkId::adMob, "AdMob", "ADMOB", adMobInit, adMobShow, logged, logged, calls(adMobBannerHide)},
    {AdNetworkId::vungle, "Vungle", "VUNGLE", nullptr, nullptr, none, none, none},
    {AdNetworkId::mobiGirl, "MobiGirl", "MOBIGIRL", nullptr, nullptr, logged, logged, none},
    {AdNetworkId::airpush, "Airpush", "AIRPUSH", nullptr, nullptr, none, none, none},
    {AdNetworkId::appLovin, "AppLovin", nullptr, nullptr, nullptr, none, none, none},
    {AdNetworkId::startApp, "StartApp", nullptr, nullptr, nullptr, none, none, none},
    {AdNetworkId::appNext, "AppNext", nullptr, nullptr, nullptr, none, none, none},
    {AdNetworkId::mobileCore, "MobileCore", nullptr, nullptr, nullptr, none, none, none},
    {AdNetworkId::revMob, "RevMob", nullptr, revMobInit, revMobShow, none, none, none},
};

}  // namespace

const std::vector<AdNetwork>& AdNetwork::all() { return networks; }

// Ids without a row, such as AdNetworkId::none or the unused 13, give null, so the result needs a
// test before use.
const AdNetwork* AdNetwork::find(int id)
{
    for (const AdNetwork& network : networks)
        if (network.id == id) return &network;
    return nullptr;
}

const AdNetwork* AdNetwork::findByConfigurationName(const std::string& name)
{
    // The null test must come first, because comparing a std::string with a null pointer is
    // undefined. Rows without a configuration name, RevMob among them, can be found only by id.
    for (const AdNetwork& network : networks)
        if (network.configurationName && name == network.configurationName) return &network;
    return nullptr;
}
