#pragma once

/// AdMob through the app's ad handler.
class AdMobX {
public:
    /// Shows the AdMob interstitial.
    static void AM_presentInterstial();
    /// Hides the AdMob banner.
    static void AM_hideBanner();
};
