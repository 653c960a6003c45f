/*
 * Builds one growing text script and learns what is on the screen by running the whole program on
 * that script from its start. The taps, drags and waits only append to `script`, so nothing plays
 * until a run; `look`, `watch`, `peek`, `waitFor` and `finish` each go through `run`, which adds
 * its own lines for that one run only. The hospital moves sit on top: they take points from a view
 * or from `remembered`, tap there, and append a wait long enough for the floor to be idle again.
 * `floor` and `remembered` spare `rideTo` a look, and a look costs a full replay.
 */
#include "ScriptedPlayer.h"

#include "MiniGameGestures.h"
#include "state/DataProvider.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace fs = std::filesystem;
using engine::Vec2;

namespace {

// `rfind` from position 0 tests the start only, which tells a dump line from the tree line that
// may follow it.
bool isDump(const std::string& line) { return line.rfind("{\"time\"", 0) == 0; }

// An unknown name gives 0 and reports nothing here.
int floorNumber(const std::string& name)
{
    for (const auto& floor : DataProvider::getFloorsList())
        if (floor->name == name) return floor->floorNumber;
    return 0;
}

}  // namespace

ScriptedPlayer::ScriptedPlayer(std::uint64_t seed, fs::path startingSave)
    : seed(seed), startingSave(std::move(startingSave))
{
}

ScriptedPlayer::~ScriptedPlayer()
{
    // Only the folders handed out by `finish` are left by now; the other runs delete theirs as
    // soon as they end.
    for (const fs::path& dir : kept) fs::remove_all(dir);
}

// `script` itself stays unchanged, so trying a tail commits the player to nothing.
testsupport::ProgramRun ScriptedPlayer::run(const std::string& tail)
{
    ++runs;
    return testsupport::runProgram(script + tail, "--frame-size 1280x768 --seed " + std::to_string(seed), startingSave);
}

std::optional<ScreenView> ScriptedPlayer::look()
{
    std::vector<ScreenView> views = watch("dump\ndump-tree\n");
    if (views.empty()) return std::nullopt;
    // Off the floors the player's floor is where the nurse will come back to, not where she is.
    const std::string& scene = views.back().scene;
    bool onAFloor =
        scene == "WaitingRoomScene" || scene == "Ward1Scene" || scene == "Ward2Scene" || scene == "LabScene";
    // An empty `floor` makes the next `rideTo` look again instead of trusting a floor the nurse
    // has left.
    floor = onAFloor ? views.back().currentFloor : std::string();
    return std::move(views.back());
}

std::vector<ScreenView> ScriptedPlayer::watch(const std::string& lines)
{
    auto started = std::chrono::steady_clock::now();
    testsupport::ProgramRun done = run(lines);
    fs::remove_all(done.dir);
    double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::vector<ScreenView> views;
    if (done.status != 0) {
        ADD_FAILURE() << "the run ended with status " << done.status << ": " << done.errors;
        return views;
    }
    // Only the lines that `lines` printed: the script so far may print dumps of its own.
    std::vector<std::string> json = done.jsonLines();
    // Searching for "dump" also hits `dump-tree`, and each of the two prints one JSON line. So
    // "dump\ndump-tree\n" counts 2, and only the last two lines are read.
    std::size_t asked = 0;
    for (std::size_t at = 0; (at = lines.find("dump", at)) != std::string::npos; at += 4) ++asked;
    std::size_t from = json.size() > asked ? json.size() - asked : 0;
    // Writing `i + 1 < json.size()` keeps the look ahead in range and holds for an empty list,
    // where `json.size() - 1` would wrap round.
    for (std::size_t i = from; i + 1 < json.size(); ++i)
        if (isDump(json[i]) && !isDump(json[i + 1]))
            if (std::optional<ScreenView> view = ScreenView::read(json[i], json[i + 1])) views.push_back(*view);
    if (views.empty()) ADD_FAILURE() << "nothing to see at the end of:\n" << script;
    // MEDIRUSH_PLAYER_TRACE=1 shows the player's progress: what each look saw.
    if (std::getenv("MEDIRUSH_PLAYER_TRACE") && !views.empty())
        std::fprintf(stderr, "look %d: %s at %.2f s (%.2f s)\n", runs, views.back().scene.c_str(), views.back().time,
                     took);
    return views;
}

// A dump with a tree after it belongs to a look and is skipped; one at the very end counts as
// lone.
std::vector<ScreenView> ScriptedPlayer::dumps(const testsupport::ProgramRun& run)
{
    std::vector<std::string> json = run.jsonLines();
    std::vector<ScreenView> views;
    for (std::size_t i = 0; i < json.size(); ++i)
        if (isDump(json[i]) && (i + 1 == json.size() || isDump(json[i + 1])))
            if (std::optional<ScreenView> view = ScreenView::read(json[i])) views.push_back(*view);
    return views;
}

std::vector<ScreenView> ScriptedPlayer::peek(const std::string& lines)
{
    testsupport::ProgramRun done = run(lines);
    fs::remove_all(done.dir);
    if (done.status != 0) ADD_FAILURE() << "the run ended with status " << done.status << ": " << done.errors;
    std::vector<ScreenView> all = dumps(done);
    std::size_t asked = 0;
    // With the newline in the search `dump-tree` is not counted, matching `dumps`, which returns
    // lone dumps only. `lines` should therefore not pair a dump with a tree.
    for (std::size_t at = 0; (at = lines.find("dump\n", at)) != std::string::npos; at += 5) ++asked;
    if (all.size() > asked) all.erase(all.begin(), all.end() - std::ptrdiff_t(asked));
    return all;
}

// The status is left for the caller to check, and the folder is kept even when the run failed.
testsupport::ProgramRun ScriptedPlayer::finish(const std::string& tail)
{
    testsupport::ProgramRun done = run(tail);
    kept.push_back(done.dir);
    return done;
}

bool ScriptedPlayer::waitFor(const std::string& scene, double within)
{
    std::string lines;
    // Rounded up, so 3 s gives 12 looks and 3.1 s gives 13. All of them happen in one run.
    int steps = int(std::ceil(within / 0.25));
    for (int i = 0; i < steps; ++i) lines += "advance 0.25\ndump\n";
    testsupport::ProgramRun done = run(lines);
    fs::remove_all(done.dir);
    std::vector<std::string> json = done.jsonLines();
    const std::string wanted = "\"scene\":\"" + scene + "\",\"inTransition\":false";
    std::size_t from = json.size() > std::size_t(steps) ? json.size() - std::size_t(steps) : 0;
    for (std::size_t i = from; i < json.size(); ++i)
        if (json[i].find(wanted) != std::string::npos) {
            // Only the time really needed joins the script: a match in the third dump adds 0.75 s.
            // On failure the script stays as it was.
            advance(0.25 * double(i - from + 1));
            arrived = ScreenView::read(json[i]);
            return true;
        }
    ADD_FAILURE() << scene << " did not come within " << within << " s (status " << done.status
                  << "); last: " << (json.empty() ? std::string("nothing") : json.back().substr(0, 200));
    return false;
}

void ScriptedPlayer::advance(double seconds)
{
    std::ostringstream line;
    line << "advance " << seconds << '\n';
    script += line.str();
}

void ScriptedPlayer::tap(Vec2 p) { script += testsupport::at("tap", p); }

// The thirtieth move lands exactly on `to`, before any lift. Without `lift` the finger stays down,
// and the caller must add the later moves and the `touch up`.
void ScriptedPlayer::drag(Vec2 from, Vec2 to, bool lift)
{
    script += testsupport::at("touch down", from);
    for (int step = 1; step <= 30; ++step)
        script += testsupport::at("touch move", from + (to - from) * (float(step) / 30.0f));
    if (lift) script += testsupport::at("touch up", to);
}

// The point comes from `view`, so the node must still be there at the end of the script, which may
// have grown since that look.
bool ScriptedPlayer::tapImage(const ScreenView& view, const std::string& image)
{
    const testsupport::SceneNode* node = view.shown(image);
    if (!node) {
        ADD_FAILURE() << "no " << image << " on " << view.scene << " at " << view.time << " s";
        return false;
    }
    tap(node->centre());
    return true;
}

bool ScriptedPlayer::rideTo(const std::string& name)
{
    // The look fills in both missing things: it sets `floor`, and its tree gives the lift's
    // button.
    if (floor.empty() || !remembered.count("lift")) {
        std::optional<ScreenView> view = look();
        if (!view) return false;
        // The lift's call button: the invisible touch area over the button painted on the floor.
        auto lifts = testsupport::findNodes(view->tree, [](const testsupport::SceneNode& n) {
            return n.className == "LiftLayer" && !n.children.empty() && n.children.front().className == "LayerColor";
        });
        if (lifts.empty()) {
            ADD_FAILURE() << "no lift on " << view->scene;
            return false;
        }
        remembered["lift"] = lifts.front()->children.front().centre();
    }
    // This can be tested only after the look above, which may just have found out the floor.
    if (floor == name) return true;
    const std::string button = "Common/floor_" + std::to_string(floorNumber(name)) + "_popup.png";
    tap(remembered["lift"]);
    advance(1);  // the chooser pops up
    // The tap and the wait are already in the script, so this look sees the chooser open. It
    // stores every button shown, and later rides to those floors need no look.
    if (!remembered.count(button)) {
        std::optional<ScreenView> chooser = look();
        if (!chooser) return false;
        for (const auto& f : DataProvider::getFloorsList())
            if (const testsupport::SceneNode* b = chooser->shown(f->getPopupImageName()))
                remembered[f->getPopupImageName()] = b->centre();
        if (!remembered.count(button)) {
            ADD_FAILURE() << "no " << button << " in the floor chooser";
            return false;
        }
    }
    // Between floors numbered three apart the wait is 1 + 3 + 1.6 = 5.6 s, which leaves 0.1 s to
    // spare.
    tap(remembered[button]);
    // Doors 1 s, a second a floor, then the new floor's doors: closed 0.5 s, opening 1 s.
    advance(1 + std::abs(floorNumber(name) - floorNumber(floor)) + 1.6);
    floor = name;
    return true;
}

bool ScriptedPlayer::admit(const ScreenView& now, const std::vector<std::string>& imageNames)
{
    // The seated patients stay where they sit while another is admitted.
    for (const std::string& name : imageNames) {
        // When a patient is missing, those admitted before stay in the script.
        if (!tapImage(now, "Patient/" + name + "_waiting.png")) return false;
        // The nurse walks over (2 s), the bubble (1 s), the patient walks to the lift (2 s).
        advance(5.5);
    }
    return true;
}

bool ScriptedPlayer::fetch(const ScreenView& now, const std::string& treatment)
{
    std::string button;
    for (const auto& t : DataProvider::getTreatmentsData())
        if (t->name == treatment) button = t->getLabImageName();
    if (!tapImage(now, button)) return false;
    advance(2.6);  // the flight into the pocket
    return true;
}

bool ScriptedPlayer::treat(const ScreenView& now, const std::string& imageName)
{
    if (!tapImage(now, "Patient/" + imageName + "_waiting.png")) return false;
    // Cleared only once the tap is in the script; after a failed tap the nurse has not moved.
    floor.clear();  // the floor is left for the mini-game
    // The nurse walks to the bed (2 s), the bubble (1.5 s), the fade into the intro (2 s).
    advance(5.6);
    return true;
}
