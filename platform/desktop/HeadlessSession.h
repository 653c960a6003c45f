#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "HostOptions.h"
#include "engine/GlWindow.h"
#include "engine/Image.h"

/// What every headless run sets up and takes down: the writable folder (the one the options
/// name, else a fresh temporary one, removed at the end, so no run touches the player's save),
/// with --render an offscreen GLES2 surface of the frame size, and the started game.
class HeadlessSession {
public:
    HeadlessSession() = default;
    HeadlessSession(const HeadlessSession&) = delete;
    HeadlessSession& operator=(const HeadlessSession&) = delete;
    /// Shuts the engine down, the renderer before its context, and removes a temporary folder.
    ~HeadlessSession();

    /// Makes the surface (with --render) and the folder, then starts the game. False, with
    /// `error` saying why, when either cannot be made; the game's own start-up complaints
    /// (engine started all the same) go to standard error.
    [[nodiscard]] bool start(const HostOptions& options, std::string& error);
    /// Ends a frame as a window's swap would, so the driver holds no backlog.
    void frameEnd();
    bool rendering() const { return surface_ != nullptr; }
    /// The last frame drawn; false, with `error`, without --render.
    [[nodiscard]] bool readFrame(engine::Image& frame, std::string& error) const;

    /// Writes `image` as PNG to `file`; false with "cannot write <what> ..." and the reason (the
    /// system's, when the file cannot be opened) in `error`.
    [[nodiscard]] static bool writePng(const engine::Image& image, const std::string& file, const std::string& what,
                                       std::string& error,
                                       engine::Image::PngChannels channels = engine::Image::PngChannels::rgba);

private:
    std::unique_ptr<engine::GlWindow> surface_;
    std::filesystem::path scratch_;
    bool started_ = false;
};
