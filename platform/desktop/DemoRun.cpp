#include "DemoRun.h"

#include <stdlib.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "AutomationRunner.h"
#include "DemoPlayer.h"
#include "DesktopHost.h"
#include "StateDump.h"
#include "engine/Director.h"
#include "engine/Host.h"

int runHeadlessDemo(const HostOptions& options)
{
    // Like a scripted run: never the user's save unless a folder is named.
    HostOptions started = options;
    std::filesystem::path scratch;
    if (started.dataDir.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "medirush-demo-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::fprintf(stderr, "medirush: cannot make a temporary writable folder in %s\n",
                         std::filesystem::temp_directory_path().c_str());
            return 1;
        }
        scratch = pattern;
        started.dataDir = scratch.string();
    }
    std::string error;
    desktophost::startGame(started, nullptr, nullptr, error);
    if (!error.empty()) std::fprintf(stderr, "medirush: %s\n", error.c_str());

    DemoPlayer player([](const std::string&) { std::cout << statedump::dump() << '\n'; });
    const float dt = AutomationRunner::frameSeconds;
    const auto frames = static_cast<long long>(std::llround(options.demoSeconds / dt));
    engine::Director& director = engine::Director::instance();
    int status = 0;
    for (long long i = 0; i < frames; ++i) {
        player.beforeFrame(dt);
        engine::host::nativeRender(dt);
        if (director.hasEnded()) {
            status = director.exitStatus();
            break;
        }
    }
    std::cout.flush();
    const DemoPlayer::Tally& tally = player.tally();
    std::fprintf(stderr, "medirush: demo played %.0f s: %d treatments, %d games over\n", options.demoSeconds,
                 tally.treatmentsStarted, tally.gameOvers);
    engine::host::shutdown();
    if (!scratch.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(scratch, ec);
    }
    return status;
}
