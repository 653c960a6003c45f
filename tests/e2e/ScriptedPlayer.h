#pragma once

#include "ProgramRun.h"
#include "ScreenView.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

/// A player of the whole program, through the automation mode. It writes its script as it goes:
/// to see the screen it runs the program on the script so far (the same seed plays the same game,
/// so the run shows what the player would see now), then adds the taps and waits that follow from
/// what it saw, at points read from `dump-tree`.
class ScriptedPlayer {
public:
    /// A player of a first launch; with `startingSave`, of a launch on the save in that folder.
    explicit ScriptedPlayer(std::uint64_t seed, std::filesystem::path startingSave = {});
    ~ScriptedPlayer();
    ScriptedPlayer(const ScriptedPlayer&) = delete;
    ScriptedPlayer& operator=(const ScriptedPlayer&) = delete;

    /// The screen at the end of the script so far; nothing (and a test failure) when the run fails.
    std::optional<ScreenView> look();
    /// Runs the script so far and then `lines`, and returns a view for every `dump` that `lines`
    /// follow at once with a `dump-tree`. `lines` are not added to the script.
    std::vector<ScreenView> watch(const std::string& lines);
    /// Runs the script so far and then `lines` (not added to the script), and returns the dumps
    /// that `lines` printed.
    std::vector<ScreenView> peek(const std::string& lines);
    /// Runs the script so far and then `tail`; its folder (with the save in `data/`) lives as long
    /// as the player.
    testsupport::ProgramRun finish(const std::string& tail = "");

    /// Waits until `scene` runs with its transition over, at most `within` seconds, looking every
    /// quarter second; false (and a test failure) when it does not come.
    bool waitFor(const std::string& scene, double within);
    /// What the last `waitFor` that succeeded saw as its scene came (without the tree).
    const std::optional<ScreenView>& arrival() const { return arrived; }

    void add(const std::string& lines) { script += lines; }
    void advance(double seconds);
    void tap(engine::Vec2 p);
    /// A finger down at `from`, slid in small steps to `to` and, with `lift`, taken off there.
    void drag(engine::Vec2 from, engine::Vec2 to, bool lift = true);
    /// Taps the middle of the topmost shown node drawn from `image` in `view`; false when none.
    bool tapImage(const ScreenView& view, const std::string& image);

    // The moves of the hospital, each from an idle floor and waiting until the floor is idle again.

    /// The lift from the floor the nurse is on to the floor `name` ("Waiting Room", "Ward 1", ...).
    bool rideTo(const std::string& name);
    /// In the waiting room as `now` shows it: the waiting patients `imageNames` admitted one
    /// after the other.
    bool admit(const ScreenView& now, const std::vector<std::string>& imageNames);
    /// In the lab as `now` shows it: `treatment` into a pocket. The buttons jump in place by less
    /// than half their height, so the middle of a button once seen stays on it.
    bool fetch(const ScreenView& now, const std::string& treatment);
    /// In a ward as `now` shows it: the patient `imageName` treated; ends on the mini-game's intro.
    bool treat(const ScreenView& now, const std::string& imageName);

    int looks() const { return runs; }

    /// Every `dump` of a finished run that is not followed by a `dump-tree`.
    static std::vector<ScreenView> dumps(const testsupport::ProgramRun& run);

private:
    testsupport::ProgramRun run(const std::string& tail);

    std::uint64_t seed;
    std::filesystem::path startingSave;
    std::string script;
    std::vector<std::filesystem::path> kept;
    // Where the things stand that stay put on every floor (the lift's call button, the floor
    // chooser's buttons), by picture, once seen: a player remembers them.
    std::map<std::string, engine::Vec2> remembered;
    // The floor the nurse is on, while the player knows it ("" when not).
    std::string floor;
    std::optional<ScreenView> arrived;
    int runs = 0;
};
