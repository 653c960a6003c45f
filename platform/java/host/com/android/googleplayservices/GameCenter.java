package com.android.googleplayservices;

import com.medirush.hoststub.HostRecorder;

/** Stand-in of the app's Google Play games helper: records each call, answers what a test set. */
public final class GameCenter {
    private static final String CLASS = "com/android/googleplayservices/GameCenter";

    private GameCenter() {}

    public static boolean isSignedIn() {
        HostRecorder.record(CLASS, "isSignedIn");
        return (Boolean) HostRecorder.result("isSignedIn", false);
    }

    public static String getUserEmailAddress() {
        HostRecorder.record(CLASS, "getUserEmailAddress");
        return (String) HostRecorder.result("getUserEmailAddress", null);
    }

    public static String getUserGPAuthToken() {
        HostRecorder.record(CLASS, "getUserGPAuthToken");
        return (String) HostRecorder.result("getUserGPAuthToken", null);
    }

    /** Saved cloud data for the native side. */
    public static native void cloudDataReceived(String data);
}
