package com.android.googleplayservices;

/** A games helper that offers none of the methods the game calls. */
public final class GameCenter {
    private GameCenter() {}

    public static native void cloudDataReceived(String data);
}
