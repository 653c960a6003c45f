#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/Geometry.h"

/// The command line of the desktop program.
struct HostOptions {
    bool headless = false;
    bool render = false;
    std::string scriptFile;
    uint64_t seed = 0;
    bool seedGiven = false;
    std::string dataDir;
    std::string resourceDir;
    engine::Size frameSize{1280, 768};
    float recreateContextAfterSeconds = -1;
    bool help = false;
    /// --demo: the game plays itself; headless for `demoSeconds` of game time.
    bool demo = false;
    float demoSeconds = 600;
    /// `--demo-sheet FILE`: with --render, the headless demo writes a contact sheet of its screens.
    std::string demoSheet;
    /// Base address of the configuration server this run asks (`--config-server URL`).
    std::string configServer;
    /// A cross-promotion view opened once the game has started (`--open-scene NAME`).
    std::string openScene;

    /// Parses argv; on a bad argument returns nothing and sets `error`.
    static std::optional<HostOptions> parse(int argc, char** argv, std::string& error);
    static const char* usage();
};
