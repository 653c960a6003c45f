/*
 * Sets up a game run without a window, hands out its frames and cleans up after it. The start
 * makes the GL surface if asked for, then the writable folder, then starts the game, and a failed
 * step returns before the next one. The destructor undoes whatever was reached, going by started_,
 * surface_ and scratch_.
 */
#include "HeadlessSession.h"

#include <stdlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "DesktopHost.h"
#include "engine/Director.h"
#include "engine/Gles2Renderer.h"
#include "engine/Host.h"
#include "engine/Renderer.h"

HeadlessSession::~HeadlessSession()
{
    if (started_) engine::host::shutdown();
    surface_.reset();
    if (!scratch_.empty()) {
        // With an error code remove_all reports a failed removal there instead of throwing, which
        // must not happen in a destructor.
        std::error_code ec;
        std::filesystem::remove_all(scratch_, ec);
    }
}

bool HeadlessSession::start(const HostOptions& options, std::string& error)
{
    // Without --render nothing here touches GL: the null renderer draws.
    std::unique_ptr<engine::Renderer> renderer;
    if (options.render) {
        engine::GlWindow::Options surfaceOptions;
        surfaceOptions.pixels = options.frameSize;
        surfaceOptions.offscreen = true;
        surfaceOptions.vsync = false;
        std::string why;
        surface_ = engine::GlWindow::create(surfaceOptions, why);
        renderer = surface_ ? engine::createGles2Renderer() : nullptr;
        if (!renderer) {
            error = "--render needs OpenGL ES 2.0 and none can be made here" + (why.empty() ? "" : ": " + why);
            return false;
        }
    }
    // A copy, so that the temporary folder can be filled in for startGame without changing the
    // caller's options.
    HostOptions started = options;
    if (started.dataDir.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "medirush-run-XXXXXX").string();
        // mkdtemp makes the folder and writes its real name over the six X's, so pattern must be
        // writable and is the folder's path only after this call.
        if (!mkdtemp(pattern.data())) {
            error = "cannot make a temporary writable folder in " + std::filesystem::temp_directory_path().string() +
                    ": " + std::strerror(errno);
            return false;
        }
        scratch_ = pattern;
        started.dataDir = scratch_.string();
    }
    std::string complaint;
    desktophost::startGame(started, std::move(renderer), nullptr, complaint);
    // Set only once the game has started, so that after an earlier failure the destructor does not
    // shut down an engine that was not started.
    started_ = true;
    if (!complaint.empty()) std::fprintf(stderr, "medirush: %s\n", complaint.c_str());
    return true;
}

void HeadlessSession::frameEnd()
{
    if (surface_) surface_->flush();
}

bool HeadlessSession::readFrame(engine::Image& frame, std::string& error) const
{
    // The surface is tested first, so without --render the renderer is not asked for pixels.
    if (!surface_ || !engine::Director::instance().renderer().readPixels(frame)) {
        error = "no frame has been drawn";
        return false;
    }
    return true;
}

bool HeadlessSession::writePng(const engine::Image& image, const std::string& file, const std::string& what,
                               std::string& error, engine::Image::PngChannels channels)
{
    // The encoder gives no reason; opening the file first finds the usual ones.
    if (FILE* probe = std::fopen(file.c_str(), "wb")) {
        std::fclose(probe);
    } else {
        error = "cannot write " + what + " \"" + file + "\": " + std::strerror(errno);
        return false;
    }
    // Opening for writing has already created or emptied the file, so it exists even when the
    // encoding fails.
    if (!image.savePng(file, channels)) {
        error = "cannot write " + what + " \"" + file + "\": the PNG encoder failed";
        return false;
    }
    return true;
}
