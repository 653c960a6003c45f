#pragma once

#include <string>
#include <vector>

class TolmoAdServiceX;

/// One ad network as the mediation knows it: one row of the table in AdNetwork.cpp holds its
/// id, its names, what it can show and the thin calls that reach it.
struct AdNetwork {
    /// Loads or shows an interstitial for a placement.
    using PlacementCall = void (*)(TolmoAdServiceX& service, const std::string& placement);
    using BannerCall = void (*)(TolmoAdServiceX& service);
    /// One step of the banner: whether the network takes part in it (and the step is logged),
    /// and the call it makes, if any.
    struct BannerStep {
        bool serves = false;
        BannerCall call = nullptr;
    };

    int id = 0;
    /// Display name in logs and analytics; null for a network that has none.
    const char* name = nullptr;
    /// Name in a server configuration ("ADMOB"); null for a network that has none.
    const char* configurationName = nullptr;
    /// Both null for a network that shows no interstitials.
    PlacementCall initInterstitial = nullptr;
    PlacementCall showInterstitial = nullptr;
    BannerStep initBanner;
    BannerStep showBanner;
    BannerStep hideBanner;

    bool showsInterstitials() const { return showInterstitial != nullptr; }

    /// The row of network `id`, or null.
    static const AdNetwork* find(int id);
    /// The row whose configuration name is `name` (case-sensitive), or null.
    static const AdNetwork* findByConfigurationName(const std::string& name);
    static const std::vector<AdNetwork>& all();
};
