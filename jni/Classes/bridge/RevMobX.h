#pragma once

/// RevMob through the app's ad handler.
class RevMobX {
public:
    /// Requests the RevMob interstitial.
    static void RM_initInterstial();
    /// Shows the RevMob interstitial.
    static void RM_presentInterstial();
};
