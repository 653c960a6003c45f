#pragma once

#include <map>
#include <string>
#include <vector>

namespace testsupport {

/// One run of the program: how it ended, the dump lines it printed and its standard error.
struct DemoRun {
    int status = -1;
    std::vector<std::string> dumps;
    std::string errors;
};

/// Runs build/<preset>/medirush with `arguments` as they are.
DemoRun runMedirush(const std::string& arguments);
/// Runs the headless demo: `--headless --demo` and `arguments`.
DemoRun runDemo(const std::string& arguments);

/// What a demo's dumps tell of its play.
struct DemoStory {
    /// Intro cards shown: treatments begun.
    int treatments = 0;
    /// Cures (the result screen shows a score one higher than the intro did), by treatment.
    std::map<std::string, int> wins;
    int losses = 0;
    /// Game seconds of each game over (a result screen followed by the main menu).
    std::vector<double> gameOvers;
    /// The engine's live counts at each arrival in the waiting room, with what it shows.
    struct Arrival {
        double time = 0;
        long objects = 0, nodes = 0, textures = 0, cachedTextures = 0, keptTexts = 0;
        int seatedPatients = 0, filledPockets = 0;
        /// Arrived from the main menu or the tutorial (a new game) rather than a result screen.
        bool newGame = false;
    };
    std::vector<Arrival> arrivals;
    /// The dumps that did not parse, or lacked a field read here.
    int unreadable = 0;
};
DemoStory readStory(const std::vector<std::string>& dumps);

}  // namespace testsupport
