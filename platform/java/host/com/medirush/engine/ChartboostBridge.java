package com.medirush.engine;

import com.medirush.hoststub.HostRecorder;

/**
 * Stand-in of our Chartboost bridge class: records what the native ChartboostX asks of it.
 * The native methods are the bridge's questions and events, answered by libmedirush.so.
 */
public final class ChartboostBridge {
    private static final String CLASS = "com/medirush/engine/ChartboostBridge";

    private ChartboostBridge() {}

    public static void setAppId(String appId) { HostRecorder.record(CLASS, "setAppId", appId); }
    public static void setAppSignature(String signature) { HostRecorder.record(CLASS, "setAppSignature", signature); }
    public static void startSession() { HostRecorder.record(CLASS, "startSession"); }
    public static void cacheInterstitial(String location) { HostRecorder.record(CLASS, "cacheInterstitial", location); }
    public static void showInterstitial(String location) { HostRecorder.record(CLASS, "showInterstitial", location); }
    public static void cacheMoreApps() { HostRecorder.record(CLASS, "cacheMoreApps"); }
    public static void showMoreApps() { HostRecorder.record(CLASS, "showMoreApps"); }

    public static native boolean shouldRequestInterstitial(String location);
    public static native boolean shouldDisplayInterstitial(String location);
    public static native void didCacheInterstitial(String location);
    public static native void didFailToLoadInterstitial(String location);
    public static native void didDismissInterstitial(String location);
    public static native void didCloseInterstitial(String location);
    public static native void didClickInterstitial(String location);
    public static native boolean shouldDisplayLoadingViewForMoreApps();
    public static native boolean shouldRequestMoreApps();
    public static native boolean shouldDisplayMoreApps();
    public static native void didFailToLoadMoreApps();
    public static native void didDismissMoreApps();
    public static native void didCloseMoreApps();
    public static native void didClickMoreApps();
}
