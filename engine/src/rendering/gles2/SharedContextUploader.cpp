#include "rendering/gles2/SharedContextUploader.h"

#include <GLES2/gl2.h>

#include "engine/Image.h"
#include "engine/Log.h"
#include "rendering/gles2/GlCheck.h"

namespace engine::gles2 {

std::shared_ptr<SharedContextUploader> SharedContextUploader::createForCurrentContext(int maxTextureSize)
{
    // A context made by another windowing layer (GLX) is not EGL's to share: pictures then go
    // up on the renderer's thread, as they always can.
    EGLContext current = eglGetCurrentContext();
    EGLDisplay display = eglGetCurrentDisplay();
    if (current == EGL_NO_CONTEXT || display == EGL_NO_DISPLAY) return nullptr;

    EGLint configId = 0;
    EGLint version = 2;
    eglQueryContext(display, current, EGL_CONFIG_ID, &configId);
    eglQueryContext(display, current, EGL_CONTEXT_CLIENT_VERSION, &version);
    const EGLint wanted[] = {EGL_CONFIG_ID, configId, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint found = 0;
    if (configId <= 0 || !eglChooseConfig(display, wanted, &config, 1, &found) || found == 0) {
        log("GL: the context's EGL configuration is unknown; pictures go to the GPU on the drawing thread");
        return nullptr;
    }

    // The worker draws nothing, so it needs no surface where the display allows that.
    EGLSurface surface = EGL_NO_SURFACE;
    if (!listsName(eglQueryString(display, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context")) {
        const EGLint size[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
        surface = eglCreatePbufferSurface(display, config, size);
        if (surface == EGL_NO_SURFACE) {
            log("GL: no surface for an upload context (EGL error 0x%x); pictures go to the GPU on the drawing thread",
                eglGetError());
            return nullptr;
        }
    }
    EGLenum api = eglQueryAPI();
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint attributes[] = {EGL_CONTEXT_CLIENT_VERSION, version, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, current, attributes);
    eglBindAPI(api);
    if (context == EGL_NO_CONTEXT) {
        log("GL: no context can share the renderer's textures (EGL error 0x%x); pictures go to the GPU on the "
            "drawing thread",
            eglGetError());
        if (surface != EGL_NO_SURFACE) eglDestroySurface(display, surface);
        return nullptr;
    }
    return std::shared_ptr<SharedContextUploader>(new SharedContextUploader(display, surface, context, maxTextureSize));
}

SharedContextUploader::SharedContextUploader(EGLDisplay display, EGLSurface surface, EGLContext context,
                                             int maxTextureSize)
    : display_(display), surface_(surface), context_(context), maxTextureSize_(maxTextureSize)
{
}

SharedContextUploader::~SharedContextUploader() { close(); }

void SharedContextUploader::close()
{
    std::lock_guard<std::mutex> lock(mutex_);
    closeLocked();
}

void SharedContextUploader::abandon()
{
    std::lock_guard<std::mutex> lock(mutex_);
    context_ = EGL_NO_CONTEXT;
    surface_ = EGL_NO_SURFACE;
}

void SharedContextUploader::closeLocked()
{
    // Never current between uploads, so both go at once.
    if (context_ != EGL_NO_CONTEXT) eglDestroyContext(display_, context_);
    if (surface_ != EGL_NO_SURFACE) eglDestroySurface(display_, surface_);
    context_ = EGL_NO_CONTEXT;
    surface_ = EGL_NO_SURFACE;
}

uint32_t SharedContextUploader::upload(const Image& premultiplied)
{
    int w = premultiplied.width(), h = premultiplied.height();
    if (w <= 0 || h <= 0 || w > maxTextureSize_ || h > maxTextureSize_) return 0;  // the caller reports it
    std::lock_guard<std::mutex> lock(mutex_);
    if (context_ == EGL_NO_CONTEXT) return 0;
    eglBindAPI(EGL_OPENGL_ES_API);
    if (!eglMakeCurrent(display_, surface_, surface_, context_)) {
        log("GL: the upload context cannot be made current (EGL error 0x%x); pictures go to the GPU on the drawing "
            "thread from now on",
            eglGetError());
        closeLocked();
        return 0;
    }
    // Flags an earlier upload left (each may hold one); bounded, as a lost context may keep
    // reporting itself.
    for (int flag = 0; flag < 8 && glGetError() != GL_NO_ERROR; ++flag) {}
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    setPictureSampling();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, premultiplied.pixels().data());
    glBindTexture(GL_TEXTURE_2D, 0);
    // Complete before the name is handed over: the drawing context binds it next and sees all.
    glFinish();
    if (glGetError() != GL_NO_ERROR) {
        // Out of memory, most likely; the drawing thread tries again and says what failed.
        glDeleteTextures(1, &name);
        name = 0;
    }
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    return name;
}

}  // namespace engine::gles2
