#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Geometry.h"

namespace engine {

/// A desktop window, or an offscreen surface, with a current OpenGL ES 2.0 context, made with
/// SDL. Hosts, tests and benchmarks draw through it with the GLES2 renderer; the renderer
/// itself never sees it.
class GlWindow {
public:
    struct Options {
        Size pixels{1280, 768};
        /// No window at all: SDL's offscreen driver (EGL) unless SDL_VIDEODRIVER names another.
        /// Interrupt and terminate signals keep their default action (nothing reads its events).
        bool offscreen = false;
        bool resizable = false;
        bool vsync = true;
        std::string title = "Medi Rush";
    };

    /// Opens the window and makes its context current. Null, with `error` set to one line
    /// saying why, when there is no display or no GLES2.
    static std::unique_ptr<GlWindow> create(const Options& options, std::string& error);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    /// Shows the frame drawn since the last swap.
    void swap();
    /// Hands the frame drawn so far to the driver without showing it, as a swap would: an
    /// offscreen surface ends each frame with it, so that the driver draws and frees every
    /// frame's commands instead of keeping them until the pixels are read back.
    void flush();
    /// The size of what GL draws on, in pixels.
    Size drawableSize() const;
    /// The size of the window in the desktop's units (what mouse coordinates are in).
    Size windowSize() const;
    /// SDL's id of the window, to match events.
    uint32_t windowId() const;
    /// Drops the GL context and makes a new one (a lost device). False with `error` on failure.
    [[nodiscard]] bool recreateContext(std::string& error);
    /// Turns waiting for the display's refresh on or off.
    void setVsync(bool on);

private:
    GlWindow() = default;
    bool makeContext(std::string& error);

    void* window_ = nullptr;   // SDL_Window
    void* context_ = nullptr;  // SDL_GLContext
    bool vsync_ = true;
};

}  // namespace engine
