#pragma once

#include <string>

/// Heyzap through the app's ad handler.
class HeyZapX {
public:
    /// Requests an interstitial for the placement `tag`.
    static void HZ_InitInterstitial(const std::string& tag, int number);
    /// Shows the interstitial of the placement `tag`.
    static void HZ_ShowInterstitial(const std::string& tag);
    /// Requests a rewarded ad.
    static void HZ_InitIncentiveAd();
    /// Shows the rewarded ad.
    static void HZ_ShowIncentiveAd();
};
