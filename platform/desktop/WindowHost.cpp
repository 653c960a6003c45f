/*
 * Runs the game in an SDL window: it opens the window with its OpenGL ES context, hands a renderer
 * and real sound to the game's start, then loops until the window is closed or the director ends.
 * Each pass turns waiting SDL events into touches, keys, pause and resume, measures the time step,
 * draws a frame and swaps. The renderer depends on the window's context, so the window is made
 * first and destroyed last. The exit status is 1 when the display, window, renderer or a new
 * context fails, and the director's own when the game ends itself.
 */
#include "WindowHost.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "DemoPlayer.h"
#include "DesktopHost.h"
#include "engine/Director.h"
#include "engine/GlWindow.h"
#include "engine/Gles2Renderer.h"
#include "engine/Host.h"
#include "engine/Renderer.h"
#include "engine/SdlAudioFactory.h"

namespace {

using Clock = std::chrono::steady_clock;

// Used only to pace the loop; the game's step is the measured time, not this constant.
constexpr double frameSeconds = 1.0 / 60.0;
// A stall (a dragged window, a debugger) must not leap the game forward.
constexpr double longestStepSeconds = 0.1;

// A DISPLAY or WAYLAND_DISPLAY that is set but empty counts as no display.
bool hasDisplay()
{
    if (std::getenv("SDL_VIDEODRIVER")) return true;  // the user chose a driver; let SDL judge
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (display && *display) || (wayland && *wayland);
}

// Window coordinates (top-left origin, window units) to window points (bottom-left origin),
// through the part of the drawable the frame is fitted into.
engine::Vec2 toPoints(const engine::GlWindow& window, int x, int y)
{
    engine::Director& director = engine::Director::instance();
    engine::Size windowSize = window.windowSize();
    engine::Size drawable = window.drawableSize();
    // Guards the divisions below against a window with no area.
    if (windowSize.width <= 0 || windowSize.height <= 0) return {};
    // Window units and drawable pixels differ on high-density screens: x = 160 in a 640-unit
    // window with a 1280-pixel drawable gives 320.
    float px = static_cast<float>(x) * drawable.width / windowSize.width;
    float py = (windowSize.height - static_cast<float>(y)) * drawable.height / windowSize.height;
    engine::Rect viewport = director.renderer().frameViewport();
    engine::Size points = director.winSize();
    // With no viewport to map through, the drawable pixels are returned as they are.
    if (viewport.size.width <= 0 || viewport.size.height <= 0) return {px, py};
    // Removes the border, then scales: with a viewport 640 pixels wide starting at 100 and a frame
    // of 1280 points, pixel 420 gives 320 * 1280 / 640 = 640, the middle. A click on the border
    // falls outside the frame and is not clamped.
    return {(px - viewport.origin.x) * points.width / viewport.size.width,
            (py - viewport.origin.y) * points.height / viewport.size.height};
}

// The fixed id makes press, moves and release belong to one finger.
std::vector<engine::Touch> mouseTouch(const engine::GlWindow& window, int x, int y)
{
    engine::Touch touch;
    touch.id = 0;
    touch.location = toPoints(window, x, y);
    return {touch};
}

}  // namespace

int runInWindow(const HostOptions& options)
{
    if (!hasDisplay()) {
        std::fprintf(stderr, "medirush: no display to open a window on (DISPLAY is not set); "
                             "use --headless --script FILE to run without one\n");
        return 1;
    }
    engine::GlWindow::Options windowOptions;
    windowOptions.pixels = options.frameSize;
    windowOptions.resizable = true;
    windowOptions.vsync = true;
    std::string error;
    std::unique_ptr<engine::GlWindow> window = engine::GlWindow::create(windowOptions, error);
    if (!window) {
        std::fprintf(stderr, "medirush: cannot open a window with OpenGL ES 2.0: %s\n", error.c_str());
        return 1;
    }
    engine::Director& director = engine::Director::instance();
    std::unique_ptr<engine::Renderer> renderer = engine::createGles2Renderer();
    if (!renderer) {
        std::fprintf(stderr, "medirush: the OpenGL ES 2.0 renderer cannot start on this display\n");
        return 1;
    }
    // The size is asked of the window, since the drawable can differ from the frame size
    // requested.
    renderer->setDrawableSize(window->drawableSize());
    // Real sound in a window; headless runs keep the recording null audio.
    desktophost::startGame(options, std::move(renderer), engine::createSdlAudio(), error);
    // Not fatal: the game has started all the same, for instance without its pictures.
    if (!error.empty()) std::fprintf(stderr, "medirush: %s\n", error.c_str());

    // --demo: the game plays itself; a finger on the mouse still works beside it.
    std::unique_ptr<DemoPlayer> demo = options.demo ? std::make_unique<DemoPlayer>(nullptr) : nullptr;

    const auto started = Clock::now();
    auto last = started;
    bool running = true;
    // Kept apart from `minimised`: a window that merely lost the focus is paused but still drawn,
    // while a minimised one is not drawn at all.
    bool foreground = true;
    bool minimised = false;
    bool mouseDown = false;
    bool contextRecreated = false;
    int status = 0;
    // Minimising may also bring a focus loss; the first check lets only one of them pause the
    // game. A held button is cancelled first, as its release may never reach this window.
    auto toBackground = [&]() {
        if (!foreground) return;
        if (mouseDown) {
            int x = 0, y = 0;
            SDL_GetMouseState(&x, &y);
            engine::host::touchesCancel(mouseTouch(*window, x, y));
            mouseDown = false;
        }
        foreground = false;
        engine::host::pause();
    };
    // Refuses while minimised, so the event handlers clear that flag before calling.
    auto toForeground = [&]() {
        if (foreground || minimised) return;
        foreground = true;
        engine::host::resume();
    };

    while (running) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            switch (event.type) {
            case SDL_QUIT: running = false; break;
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE: running = false; break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    // The game keeps its frame in points; the picture is fitted into the window.
                    director.renderer().setDrawableSize(window->drawableSize());
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    toBackground();
                    minimised = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    minimised = false;
                    // A window restored without the focus stays paused until the focus-gained
                    // event arrives.
                    if (SDL_GetWindowFlags(SDL_GetWindowFromID(window->windowId())) & SDL_WINDOW_INPUT_FOCUS)
                        toForeground();
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST: toBackground(); break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    minimised = false;
                    toForeground();
                    break;
                default: break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT && !mouseDown) {
                    mouseDown = true;
                    engine::host::touchesBegin(mouseTouch(*window, event.button.x, event.button.y));
                }
                break;
            case SDL_MOUSEMOTION:
                // Motion counts only with the button held, as a finger has no hover.
                if (mouseDown) engine::host::touchesMove(mouseTouch(*window, event.motion.x, event.motion.y));
                break;
            case SDL_MOUSEBUTTONUP:
                // After a cancel `mouseDown` is false, so the late release is ignored and the
                // touch does not end twice.
                if (event.button.button == SDL_BUTTON_LEFT && mouseDown) {
                    mouseDown = false;
                    engine::host::touchesEnd(mouseTouch(*window, event.button.x, event.button.y));
                }
                break;
            case SDL_KEYDOWN:
                // Holding Escape sends one back key, not a stream of them.
                if (event.key.repeat) break;
                if (event.key.keysym.sym == SDLK_ESCAPE) engine::host::keyBack();
                if (event.key.keysym.sym == SDLK_F2) engine::host::keyMenu();
                break;
            default: break;
            }
            if (director.hasEnded()) running = false;
        }
        if (!running || director.hasEnded()) break;

        auto now = Clock::now();
        // After a stall of three seconds the game advances by 0.1 seconds.
        double dt = std::clamp(std::chrono::duration<double>(now - last).count(), 0.0, longestStepSeconds);
        last = now;

        // Happens at most once, counted in real time since the loop began. The default of -1 turns
        // it off; 0 triggers it on the first pass.
        if (!contextRecreated && options.recreateContextAfterSeconds >= 0 &&
            std::chrono::duration<double>(now - started).count() >= options.recreateContextAfterSeconds) {
            contextRecreated = true;
            // What a lost device looks like to the engine: a new context and nativeInit again.
            director.renderer().preserveRenderTargets();
            // Both renderer calls must come while the old context still exists, as its contents
            // cannot be read once it is replaced.
            director.renderer().releaseUploadContext();
            if (!window->recreateContext(error)) {
                std::fprintf(stderr, "medirush: cannot make a new OpenGL ES 2.0 context: %s\n", error.c_str());
                status = 1;
                break;
            }
            director.renderer().setDrawableSize(window->drawableSize());
            engine::host::restoreContext();
            std::fprintf(stderr, "medirush: GL context re-created\n");
        }

        // `last` has already moved on, so time spent minimised does not pile up into a large step
        // afterwards.
        if (minimised) {
            // Nothing to show; the game is in the background and waits.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            continue;
        }
        // Runs before the frame and with the same step, so the demo's clock keeps pace with the
        // game's.
        if (demo) demo->beforeFrame(static_cast<float>(dt));
        engine::host::nativeRender(static_cast<float>(dt));
        window->swap();
        if (director.hasEnded()) break;
        // Where vsync is not honoured (some X servers), pace the loop to 60 Hz by hand.
        auto frameEnd = now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(frameSeconds));
        auto after = Clock::now();
        // Sleeps only when more than a millisecond is left: a frame done in 5 ms waits about 11.7
        // ms, one already held back by vsync hardly at all.
        if (after + std::chrono::milliseconds(1) < frameEnd) std::this_thread::sleep_until(frameEnd);
    }
    // Read before the engine is shut down; a game that ended itself replaces any status set in the
    // loop.
    if (director.hasEnded()) status = director.exitStatus();
    // The renderer and the sound go before the window and its context.
    engine::host::shutdown();
    window.reset();
    return status;
}
