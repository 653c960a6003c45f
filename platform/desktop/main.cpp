/*
 * Starts the desktop program: it parses the command line and hands over to the headless demo, the
 * scripted headless run or the window. For a scripted run it reads the whole script and parses it
 * before the session starts, so a bad script fails early. Errors go to stderr. Status 2 stands for
 * bad arguments or a bad script, 1 for a session that does not start.
 */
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
#include "HeadlessSession.h"
#include "HostOptions.h"
#include "WindowHost.h"
#include "engine/Director.h"
#include "engine/GlWindow.h"
#include "engine/Gles2Renderer.h"
#include "engine/Host.h"
#include "engine/Image.h"
#include "engine/Renderer.h"

namespace {

// 4 * 2^20 = 4194304 bytes; a script of exactly this size is still accepted.
constexpr std::size_t maxScriptBytes = std::size_t{4} << 20;

// Reads the script if it is a readable regular file of at most 4 MB; `error` says why not.
bool readScript(const std::string& path, std::string& text, std::string& error)
{
    // Without O_NONBLOCK, opening a named pipe would hang until somebody writes to it. This way
    // the open returns and the file type check below can reject the pipe.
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
        // A signal interrupted the read before any data came, so it is simply tried again.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            error = std::strerror(errno);
            ok = false;
        } else if (got == 0) {
            break;
        } else {
            text.append(buffer, static_cast<std::size_t>(got));
            // Checked again while reading, as the file may grow after `fstat`. The text exceeds
            // the limit by at most one buffer before this stops.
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
    HeadlessSession session;
    if (!session.start(options, error)) {
        std::fprintf(stderr, "medirush: %s\n", error.c_str());
        return 1;
    }
    AutomationRunner::ScreenshotWriter screenshot;
    // The writer is left empty unless the session renders, as there is no frame to save otherwise.
    // It holds the session by reference, so the session must outlive the runner.
    if (session.rendering())
        screenshot = [&session](const std::string& file, std::string& why) {
            engine::Image frame;
            if (!session.readFrame(frame, why)) {
                why = "no frame to write to \"" + file + "\"";
                return false;
            }
            return HeadlessSession::writePng(frame, file, "screenshot", why);
        };
    AutomationRunner runner(std::cout, std::cerr, screenshot);
    // Each frame ends as in a window, so it is drawn then and the driver holds no backlog.
    if (session.rendering()) runner.setFrameEnd([&session] { session.frameEnd(); });
    int status = runner.run(*commands);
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
    // The demo is tested first, because a headless demo would also match the next line and be
    // asked for a script. A demo without `headless` goes to the window, which plays it there.
    if (options->headless && options->demo) return runHeadlessDemo(*options);
    if (options->headless) return runHeadless(*options);
    return runInWindow(*options);
}
