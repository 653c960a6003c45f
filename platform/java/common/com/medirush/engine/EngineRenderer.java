package com.medirush.engine;

/**
 * The native methods of the engine's GL renderer, as the Android renderer declares them. It
 * calls each of them on its GL thread: nativeInit when its surface is created (again after a
 * lost context), nativeRender once a frame with the seconds since the previous frame, the
 * touch methods with the ids and the surface pixels (origin top-left) of the touches of one
 * event, the keys, and pause and resume as the activity leaves and regains the foreground.
 * Before its first nativeInit it hands the library its folders with nativeSetFolders.
 */
public final class EngineRenderer {
    private EngineRenderer() {}

    /** The folder of the app's pictures, sounds and fonts, and its own writable folder (absolute paths). */
    public static native void nativeSetFolders(String resourceFolder, String writableFolder);
    public static native void nativeInit(int widthPixels, int heightPixels);
    public static native void nativeRender(float dtSeconds);
    public static native void nativeTouchesBegin(int[] ids, float[] xs, float[] ys);
    public static native void nativeTouchesMove(int[] ids, float[] xs, float[] ys);
    public static native void nativeTouchesEnd(int[] ids, float[] xs, float[] ys);
    public static native void nativeTouchesCancel(int[] ids, float[] xs, float[] ys);
    public static native void nativeKeyBack();
    public static native void nativeKeyMenu();
    public static native void nativeOnPause();
    public static native void nativeOnResume();
}
