package com.medirush.test;

/** Test-only native methods that libmedirush.so offers in a build with the tests. */
final class BridgeDriver {
    private BridgeDriver() {}

    /** Calls the bridge wrapper `wrapper` (e.g. "HeyZapX::HZ_InitInterstitial") with UTF-8 strings and one number; its result as UTF-8. */
    static native byte[] call(String wrapper, byte[][] utf8Args, long number);
    /** The same call `times` times within one native frame; returns the local references it left behind. */
    static native long callRepeatedly(String wrapper, byte[][] utf8Args, long number, int times);
    /** The call, made on a native thread the VM has never seen. */
    static native byte[] callOnNewThread(String wrapper, byte[][] utf8Args, long number);
    /** True when the engine's JNI facility holds this process's VM. */
    static native boolean engineHoldsThisVm();
    /** Calls JNI_OnLoad once more and returns its result. */
    static native int jniOnLoadAgain();
    /** "class method arg|arg" for every host call the engine recorded since the last take, as UTF-8. */
    static native byte[][] takeHostCalls();
    /** "app=... scene=... paused=0 frames=n width=w height=h scale=f". */
    static native String engineState();
    /** Adds a layer to the running scene that records the touches and keys it gets. */
    static native boolean installInputRecorder();
    /** "began 3 10 790", "key back", ... since the last take. */
    static native String[] takeInputEvents();
}
