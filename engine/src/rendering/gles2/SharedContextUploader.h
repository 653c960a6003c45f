#pragma once

#include <EGL/egl.h>

#include <memory>
#include <mutex>

#include "engine/TextureUploader.h"

namespace engine::gles2 {

/// Uploads textures through an EGL context of its own that shares its objects with the
/// context current where it is made. Each upload makes that context current on the calling
/// thread, sends the picture, waits for the GPU to hold it (so that the other context may draw
/// it at once) and releases the context again; so the context is never current anywhere
/// between uploads, and `close` can destroy it at any time.
class SharedContextUploader : public TextureUploader {
public:
    /// One for the EGL context current on this thread, or null (with a log line saying why)
    /// when the current context is not an EGL one or no second context can share it.
    static std::shared_ptr<SharedContextUploader> createForCurrentContext(int maxTextureSize);
    ~SharedContextUploader() override;
    SharedContextUploader(const SharedContextUploader&) = delete;
    SharedContextUploader& operator=(const SharedContextUploader&) = delete;

    uint32_t upload(const Image& premultiplied) override;
    /// Destroys the context (waiting for an upload under way); later uploads return 0. The
    /// renderer closes it before its own context may go.
    void close();
    /// After the context it shared was lost without a close: forgets the context and surface
    /// without destroying them (waiting for an upload under way); later uploads return 0. The
    /// host may have terminated the display, which frees them, and the handles may then name
    /// the host's new context and surface.
    void abandon();

private:
    SharedContextUploader(EGLDisplay display, EGLSurface surface, EGLContext context, int maxTextureSize);
    void closeLocked();

    std::mutex mutex_;
    EGLDisplay display_;
    EGLSurface surface_;
    EGLContext context_;
    int maxTextureSize_;
};

}  // namespace engine::gles2
