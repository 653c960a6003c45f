// Native methods of com.medirush.test.EglSurface: what Android's GL surface view does for its
// renderer thread. It makes an offscreen EGL pbuffer with a GLES2 context and makes it current
// on the calling thread, reads the frame back and destroys the context as a lost device does.
// A library of its own, beside libmedirush.so, as the platform's GL code is beside the app's.
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <jni.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct Surface {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLSurface surface = EGL_NO_SURFACE;
    EGLContext context = EGL_NO_CONTEXT;
    int width = 0;
    int height = 0;
    std::string error;
};
Surface theSurface;

// Mesa's surfaceless platform needs no display server; the default display is the fall-back.
EGLDisplay openDisplay()
{
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay) {
        EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr)) return display;
    }
    EGLDisplay display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr)) return display;
    return EGL_NO_DISPLAY;
}

void destroy()
{
    Surface& s = theSurface;
    if (s.display == EGL_NO_DISPLAY) return;
    eglMakeCurrent(s.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (s.context != EGL_NO_CONTEXT) eglDestroyContext(s.display, s.context);
    if (s.surface != EGL_NO_SURFACE) eglDestroySurface(s.display, s.surface);
    eglTerminate(s.display);
    eglReleaseThread();
    s = Surface{};
}

bool create(int width, int height)
{
    destroy();
    Surface& s = theSurface;
    s.display = openDisplay();
    if (s.display == EGL_NO_DISPLAY) {
        s.error = "no EGL display";
        return false;
    }
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE,
                                       EGL_PBUFFER_BIT,
                                       EGL_RENDERABLE_TYPE,
                                       EGL_OPENGL_ES2_BIT,
                                       EGL_RED_SIZE,
                                       8,
                                       EGL_GREEN_SIZE,
                                       8,
                                       EGL_BLUE_SIZE,
                                       8,
                                       EGL_ALPHA_SIZE,
                                       8,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(s.display, configAttributes, &config, 1, &count) || count == 0) {
        s.error = "no EGL config with a GLES2 pbuffer";
        destroy();
        return false;
    }
    const EGLint surfaceAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    s.surface = eglCreatePbufferSurface(s.display, config, surfaceAttributes);
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    s.context = eglCreateContext(s.display, config, EGL_NO_CONTEXT, contextAttributes);
    if (s.surface == EGL_NO_SURFACE || s.context == EGL_NO_CONTEXT ||
        !eglMakeCurrent(s.display, s.surface, s.surface, s.context)) {
        s.error = "cannot make a GLES2 context current (EGL error " + std::to_string(eglGetError()) + ")";
        destroy();
        return false;
    }
    s.width = width;
    s.height = height;
    return true;
}

}  // namespace

extern "C" {

JNIEXPORT jboolean JNICALL Java_com_medirush_test_EglSurface_create(JNIEnv*, jclass, jint width, jint height)
{
    return create(width, height) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_medirush_test_EglSurface_destroy(JNIEnv*, jclass) { destroy(); }

JNIEXPORT jstring JNICALL Java_com_medirush_test_EglSurface_error(JNIEnv* env, jclass)
{
    return env->NewStringUTF(theSurface.error.c_str());
}

// The frame as RGBA bytes, top row first (as a picture file holds it); null without a surface.
JNIEXPORT jbyteArray JNICALL Java_com_medirush_test_EglSurface_readPixels(JNIEnv* env, jclass)
{
    const Surface& s = theSurface;
    if (s.context == EGL_NO_CONTEXT) return nullptr;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(s.width) * s.height * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, s.width, s.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    std::vector<unsigned char> flipped(pixels.size());
    std::size_t row = static_cast<std::size_t>(s.width) * 4;
    for (int y = 0; y < s.height; ++y)
        std::copy_n(pixels.data() + (s.height - 1 - y) * row, row, flipped.data() + y * row);
    jbyteArray out = env->NewByteArray(static_cast<jsize>(flipped.size()));
    if (!out) return nullptr;
    env->SetByteArrayRegion(out, 0, static_cast<jsize>(flipped.size()), reinterpret_cast<const jbyte*>(flipped.data()));
    return out;
}

}  // extern "C"
