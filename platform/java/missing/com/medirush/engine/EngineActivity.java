package com.medirush.engine;

/** An engine activity that does not offer openURL. */
public final class EngineActivity {
    private EngineActivity() {}
}
