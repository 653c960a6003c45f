package com.medirush.test;

/** Test-only native methods of libmedirush.so for the ad tests. */
final class AdsDriver {
    private AdsDriver() {}

    /** The engine's log lines since the last take, as UTF-8. */
    static native byte[][] takeLogLines();
    /** Asks the ad service to show the placement's interstitial. */
    static native void showInterstitial(String placement);
    /** The placement's ready reports in order, or null before the first. */
    static native int[] readyList(String placement);
    /** Hands the ad service a server configuration: entry i is (tags[i], names[i], priorities[i], types[i]). */
    static native void configure(String[] tags, String[] names, int[] priorities, String[] types);
    /** Index of the banner network in charge. */
    static native int bannerCursor();
    /** True while the house banner is in the running scene. */
    static native boolean houseBannerShown();
    /** The folder the engine loads pictures from. */
    static native void setResourceDirectory(String path);
    static native void showHouseBanner();
    static native void hideHouseBanner();
}
