#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/Touch.h"

namespace engine::host {

/// What the platform's host (the Android renderer and activity, or the desktop program)
/// calls. Each function runs on the engine's main thread.

/// Makes the game's application; the game registers it before the first `nativeInit`.
void setApplicationFactory(std::function<std::unique_ptr<Application>()> factory);

/// The surface of `widthPixels` × `heightPixels` exists. First call: sets the frame size,
/// creates the application and runs it. Any later call means the GL context was re-created:
/// the renderer rebuilds its state, every texture is reloaded and "event_come_to_foreground"
/// is posted; the game and its scene go on untouched.
void nativeInit(int widthPixels, int heightPixels);
/// True once the first nativeInit has run.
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
/// Drops the application and the view (tests; host exit).
void shutdown();

}  // namespace engine::host
