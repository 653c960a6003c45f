#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Renderer.h"
#include "engine/Touch.h"

namespace engine::host {

/// What the platform's host (the Android renderer and activity, or the desktop program)
/// calls. Each function runs on the engine's main thread.

/// Everything a host gives the engine to start it.
struct StartConfig {
    /// The surface in pixels; with no design resolution also the window size in points.
    Size frameSize{1280, 768};
    /// Folder of the pictures, sounds and fonts (absolute).
    std::string resourceDirectory;
    /// The app's own folder for what it writes (absolute); empty: the user's data folder.
    std::string writableDirectory;
    /// Made by the host on its current GL context; null: the null renderer (nothing touches GL).
    std::unique_ptr<Renderer> renderer;
    /// Null: the recording null audio.
    std::unique_ptr<Audio> audio;
};

/// Makes the game's application; the game registers it before the host starts the engine.
void setApplicationFactory(std::function<std::unique_ptr<Application>()> factory);

/// The one start of the engine for every host: drops any earlier run, makes the engine's
/// services from `config` in their fixed order (Services::reset), sets the frame size, then
/// creates the application and runs it.
void start(StartConfig config);

/// The GL context was lost and a new one is current: the renderer rebuilds its state, every
/// texture is uploaded anew and "event_come_to_foreground" is posted; the game and its scene
/// go on untouched.
void restoreContext();

/// The folders of a device, handed over by the Java side before its first nativeInit.
void setDeviceFolders(std::string resourceDirectory, std::string writableDirectory);

/// The Android renderer's surface of `widthPixels` × `heightPixels` exists, its GL context
/// current on this thread. First call: `start` with the device folders (none handed over: the
/// resources in "Images", with a log line), a GLES2 renderer made on that context (the null
/// renderer, with a log line, when none is current) and the Java side's audio (JavaAudio).
/// Any later call: `restoreContext`.
void nativeInit(int widthPixels, int heightPixels);
/// True once the engine was started.
bool hasView();
/// One frame of `dtSeconds`.
void nativeRender(float dtSeconds);
/// Touches in window points, origin bottom-left.
void touchesBegin(const std::vector<Touch>& touches);
void touchesMove(const std::vector<Touch>& touches);
void touchesEnd(const std::vector<Touch>& touches);
void touchesCancel(const std::vector<Touch>& touches);
void keyBack();
void keyMenu();
/// The app leaves / returns to the foreground.
void pause();
void resume();
/// Drops the application, then brings the engine's services back to a default start, which
/// drops the renderer and the sound player (tests; host exit).
void shutdown();

}  // namespace engine::host
