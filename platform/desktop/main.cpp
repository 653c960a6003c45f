#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "AutomationRunner.h"
#include "AutomationScript.h"
#include "DemoRun.h"
#include "DesktopHost.h"
#include "HostOptions.h"
#include "WindowHost.h"
#include "engine/Director.h"
#include "engine/GlWindow.h"
#include "engine/Gles2Renderer.h"
#include "engine/Host.h"
#include "engine/Image.h"
#include "engine/Renderer.h"

namespace {

constexpr std::size_t maxScriptBytes = std::size_t{4} << 20;

// Reads the script if it is a readable regular file of at most 4 MB; `error` says why not.
bool readScript(const std::string& path, std::string& text, std::string& error)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    struct stat info {};
    bool ok = ::fstat(fd, &info) == 0;
    if (!ok) {
        error = std::strerror(errno);
    } else if (S_ISDIR(info.st_mode)) {
        error = "it is a folder";
        ok = false;
    } else if (!S_ISREG(info.st_mode)) {
        error = "it is not a regular file";
        ok = false;
    } else if (static_cast<std::size_t>(info.st_size) > maxScriptBytes) {
        error = "it is longer than 4 MB";
        ok = false;
    }
    char buffer[65536];
    while (ok) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            error = std::strerror(errno);
            ok = false;
        } else if (got == 0) {
            break;
        } else {
            text.append(buffer, static_cast<std::size_t>(got));
            if (text.size() > maxScriptBytes) {
                error = "it is longer than 4 MB";
                ok = false;
            }
        }
    }
    ::close(fd);
    return ok;
}

int runHeadless(const HostOptions& options)
{
    std::string text, error;
    if (!readScript(options.scriptFile, text, error)) {
        std::fprintf(stderr, "medirush: cannot read script \"%s\": %s\n", options.scriptFile.c_str(), error.c_str());
        return 2;
    }
    auto commands = parseScript(text, error);
    if (!commands) {
        std::fprintf(stderr, "medirush: %s\n", error.c_str());
        return 2;
    }
    // Without --render nothing here touches GL: the null renderer draws.
    std::unique_ptr<engine::GlWindow> surface;
    std::unique_ptr<engine::Renderer> renderer;
    AutomationRunner::ScreenshotWriter screenshot;
    if (options.render) {
        engine::GlWindow::Options surfaceOptions;
        surfaceOptions.pixels = options.frameSize;
        surfaceOptions.offscreen = true;
        surfaceOptions.vsync = false;
        surface = engine::GlWindow::create(surfaceOptions, error);
        renderer = surface ? engine::createGles2Renderer() : nullptr;
        if (!renderer) {
            std::fprintf(stderr, "medirush: --render needs OpenGL ES 2.0 and none can be made here%s%s\n",
                         error.empty() ? "" : ": ", error.c_str());
            return 1;
        }
        screenshot = [](const std::string& file, std::string& why) {
            engine::Image frame;
            if (!engine::Director::instance().renderer().readPixels(frame)) {
                why = "no frame to write to \"" + file + "\"";
                return false;
            }
            // The encoder gives no reason; opening the file first finds the usual ones.
            if (FILE* probe = std::fopen(file.c_str(), "wb")) {
                std::fclose(probe);
            } else {
                why = "cannot write screenshot \"" + file + "\": " + std::strerror(errno);
                return false;
            }
            if (!frame.savePng(file)) {
                why = "cannot write screenshot \"" + file + "\": the PNG encoder failed";
                return false;
            }
            return true;
        };
    }
    // Without --data-dir a run writes into a fresh temporary folder, never into the user's save.
    HostOptions started = options;
    std::filesystem::path scratch;
    if (started.dataDir.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "medirush-run-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::fprintf(stderr, "medirush: cannot make a temporary writable folder in %s: %s\n",
                         std::filesystem::temp_directory_path().c_str(), std::strerror(errno));
            return 1;
        }
        scratch = pattern;
        started.dataDir = scratch.string();
    }
    error.clear();
    desktophost::startGame(started, std::move(renderer), nullptr, error);
    if (!error.empty()) std::fprintf(stderr, "medirush: %s\n", error.c_str());
    AutomationRunner runner(std::cout, std::cerr, screenshot);
    // Each frame ends as in a window, so it is drawn then and the driver holds no backlog.
    if (surface) runner.setFrameEnd([&surface] { surface->flush(); });
    int status = runner.run(*commands);
    // The renderer goes before its context.
    engine::host::shutdown();
    surface.reset();
    if (!scratch.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(scratch, ec);
    }
    return status;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string error;
    auto options = HostOptions::parse(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "medirush: %s\n%s", error.c_str(), HostOptions::usage());
        return 2;
    }
    if (options->help) {
        std::fputs(HostOptions::usage(), stdout);
        return 0;
    }
    if (options->headless && options->demo) return runHeadlessDemo(*options);
    if (options->headless) return runHeadless(*options);
    return runInWindow(*options);
}
