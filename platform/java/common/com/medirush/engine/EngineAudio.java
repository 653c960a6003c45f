package com.medirush.engine;

import java.util.ArrayList;
import java.util.List;

/**
 * Stand-in of the engine's Java audio class. On a device its static methods play the files
 * (full paths) with the platform's players; this one records each call, as
 * "playBackgroundMusic(/path/Sounds/x.wav, true)", in a list of its own so that the host calls
 * the other stand-ins record stay apart.
 */
public final class EngineAudio {
    private static final List<String> calls = new ArrayList<>();
    private static int nextStream = 1;

    private EngineAudio() {}

    private static synchronized void record(String call) { calls.add(call); }

    /** The calls since the last take, oldest first. */
    public static synchronized List<String> take() {
        List<String> out = new ArrayList<>(calls);
        calls.clear();
        return out;
    }

    public static void playBackgroundMusic(String path, boolean loop) { record("playBackgroundMusic(" + path + ", " + loop + ")"); }
    public static void stopBackgroundMusic() { record("stopBackgroundMusic()"); }
    public static void pauseBackgroundMusic() { record("pauseBackgroundMusic()"); }
    public static void resumeBackgroundMusic() { record("resumeBackgroundMusic()"); }
    public static void setBackgroundMusicVolume(float volume) { record("setBackgroundMusicVolume(" + volume + ")"); }
    public static void preloadEffect(String path) { record("preloadEffect(" + path + ")"); }

    /** Returns the stream id that stopEffect later names. */
    public static synchronized int playEffect(String path, boolean loop) {
        record("playEffect(" + path + ", " + loop + ")");
        return nextStream++;
    }

    public static void stopEffect(int streamId) { record("stopEffect(" + streamId + ")"); }
    public static void pauseAllEffects() { record("pauseAllEffects()"); }
    public static void resumeAllEffects() { record("resumeAllEffects()"); }
    public static void stopAllEffects() { record("stopAllEffects()"); }
    public static void setEffectsVolume(float volume) { record("setEffectsVolume(" + volume + ")"); }
}
