package com.tolmoapps.AdNetworks;

import com.medirush.hoststub.HostRecorder;

/** Stand-in of the app's ad handler: records each call, answers what a test set. */
public final class AdsHandler {
    private static final String CLASS = "com/tolmoapps/AdNetworks/AdsHandler";

    private AdsHandler() {}

    public static void adMobPresentInterstaial() { HostRecorder.record(CLASS, "adMobPresentInterstaial"); }
    public static void adMobHideBanner() { HostRecorder.record(CLASS, "adMobHideBanner"); }
    public static void GASendScreenMeasure(String screen) { HostRecorder.record(CLASS, "GASendScreenMeasure", screen); }
    public static void GASendEvent(String category, String action, String label) {
        HostRecorder.record(CLASS, "GASendEvent", category, action, label);
    }
    public static void initHZInterstitial(String tag, int number) { HostRecorder.record(CLASS, "initHZInterstitial", tag, number); }
    public static void showHZInterstitial(String tag) { HostRecorder.record(CLASS, "showHZInterstitial", tag); }
    public static void initHZIncentivizedAd() { HostRecorder.record(CLASS, "initHZIncentivizedAd"); }
    public static void showHZIncentivizedAd() { HostRecorder.record(CLASS, "showHZIncentivizedAd"); }
    public static void IM_InitBanner(String appId, long number) { HostRecorder.record(CLASS, "IM_InitBanner", appId, number); }
    public static void startLeadBoltServices(String sectionId) { HostRecorder.record(CLASS, "startLeadBoltServices", sectionId); }
    public static void hideLeadBoltBannerAd() { HostRecorder.record(CLASS, "hideLeadBoltBannerAd"); }

    public static boolean isApplicationInstalled(String packageId) {
        HostRecorder.record(CLASS, "isApplicationInstalled", packageId);
        return (Boolean) HostRecorder.result("isApplicationInstalled", false);
    }

    public static int NetworkIsPresent() {
        HostRecorder.record(CLASS, "NetworkIsPresent");
        return (Integer) HostRecorder.result("NetworkIsPresent", 2);
    }

    public static void rateApp(String text) { HostRecorder.record(CLASS, "rateApp", text); }
    public static void initRevMobInterstitial() { HostRecorder.record(CLASS, "initRevMobInterstitial"); }
    public static void showRevMobInterstitial() { HostRecorder.record(CLASS, "showRevMobInterstitial"); }

    // What the ad handler reports back to the native ad service (libmedirush.so), on the
    // engine's main thread.
    public static native void interstitialReady(int network, String placement);
    public static native void interstitialFailedToLoad(int network, String placement);
    public static native void bannerLoaded(int network);
    public static native void bannerFailedToLoad(int network);
    public static native void rewardUser();
    public static native void showNativeMessageBox(String title, String message);
    public static native void checkApplicationInstalled(int installed);
    public static native void signInStatus(int status);
}
