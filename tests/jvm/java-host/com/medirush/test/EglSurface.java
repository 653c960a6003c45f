package com.medirush.test;

/**
 * What Android's GL surface view does for its renderer thread, done by the test's native
 * driver (libmedirush_egl_driver.so): an offscreen EGL surface with a GLES2 context, current on
 * the thread that created it.
 */
final class EglSurface {
    private EglSurface() {}

    /** Makes the surface and its context and makes them current on this thread. */
    static native boolean create(int widthPixels, int heightPixels);
    /** Drops the context and the surface, as a lost device does. */
    static native void destroy();
    /** Why the last create failed. */
    static native String error();
    /** The frame as RGBA bytes, top row first; null without a surface. */
    static native byte[] readPixels();
}
