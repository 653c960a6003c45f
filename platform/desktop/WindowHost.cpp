#include "WindowHost.h"

#include <cstdio>
#include <cstdlib>

int runInWindow(const HostOptions& options)
{
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!display || !*display) && (!wayland || !*wayland)) {
        std::fprintf(stderr, "medirush: no display to open a window on (DISPLAY is not set); "
                             "use --headless --script FILE to run without one\n");
        return 1;
    }
    std::fprintf(stderr, "medirush: this build has no window renderer yet\n");
    return 1;
}
