/*
 * Opens an SDL window with an OpenGL ES 2.0 context and owns both. Creation starts SDL's video
 * subsystem, fixes the framebuffer format, opens the window and then makes the context; the
 * destructor undoes this in reverse. The context can be replaced while the window stays, with the
 * vsync choice carried over. GL work has to stay on the thread where the context is current.
 */
#include "engine/GlWindow.h"

#include <GLES2/gl2.h>
#include <SDL.h>

#include <cstdlib>

namespace engine {

std::unique_ptr<GlWindow> GlWindow::create(const Options& options, std::string& error)
{
    // Offscreen rendering goes through EGL with no display server at all.
    if (options.offscreen && !std::getenv("SDL_VIDEODRIVER")) SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // Nobody reads an offscreen surface's window events: the interrupt and terminate signals
    // that video turns into a quit event would wait there for ever, so they keep their default.
    if (options.offscreen) SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // SDL reads the driver name and the signal hint while video starts, so both are set before
    // this.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display to draw on (") + SDL_GetError() + ")";
        return nullptr;
    }
    // SDL applies these attributes when it creates a window and context; set later, they would not
    // affect this one.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // The frame is opaque and 2D: no alpha, depth or stencil planes to clear, blend or copy.
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.offscreen) flags |= SDL_WINDOW_HIDDEN;
    SDL_Window* window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         static_cast<int>(options.pixels.width), static_cast<int>(options.pixels.height), flags);
    if (!window) {
        error = std::string("cannot open a GLES2 window (") + SDL_GetError() + ")";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // From here the destructor cleans up: if makeContext fails, dropping result destroys the
    // window and ends the video subsystem.
    std::unique_ptr<GlWindow> result(new GlWindow());
    result->window_ = window;
    result->vsync_ = options.vsync;
    if (!result->makeContext(error)) return nullptr;
    return result;
}

bool GlWindow::makeContext(std::string& error)
{
    auto* window = static_cast<SDL_Window*>(window_);
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        error = std::string("no OpenGL ES 2.0 context (") + SDL_GetError() + ")";
        return false;
    }
    context_ = context;
    SDL_GL_MakeCurrent(window, context);
    setVsync(vsync_);
    return true;
}

GlWindow::~GlWindow()
{
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GlWindow::swap() { SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_)); }

void GlWindow::flush() { glFlush(); }

Size GlWindow::drawableSize() const
{
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &w, &h);
    return Size(static_cast<float>(w), static_cast<float>(h));
}

Size GlWindow::windowSize() const
{
    int w = 0, h = 0;
    SDL_GetWindowSize(static_cast<SDL_Window*>(window_), &w, &h);
    return Size(static_cast<float>(w), static_cast<float>(h));
}

uint32_t GlWindow::windowId() const { return SDL_GetWindowID(static_cast<SDL_Window*>(window_)); }

// Textures, buffers and programs of the old context die with it, so the caller has to make them
// again.
bool GlWindow::recreateContext(std::string& error)
{
    SDL_GL_MakeCurrent(static_cast<SDL_Window*>(window_), nullptr);
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    // Cleared so that the destructor does not delete the old context again if makeContext fails.
    context_ = nullptr;
    return makeContext(error);
}

// The swap interval belongs to the current context, so makeContext calls this again for each new
// one; vsync_ holds the request, whether or not the driver grants it.
void GlWindow::setVsync(bool on)
{
    vsync_ = on;
    SDL_GL_SetSwapInterval(on ? 1 : 0);
}

}  // namespace engine
