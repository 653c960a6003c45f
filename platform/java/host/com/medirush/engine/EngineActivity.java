package com.medirush.engine;

import com.medirush.hoststub.HostRecorder;

/** Stand-in of the engine's activity: records the addresses it is asked to open. */
public final class EngineActivity {
    private EngineActivity() {}

    public static void openURL(String url) { HostRecorder.record("com/medirush/engine/EngineActivity", "openURL", url); }
}
