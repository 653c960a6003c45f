#include <jansson.h>

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "MazePlayer.h"
#include "MiniGameGestures.h"
#include "ProgramRun.h"
#include "SceneNode.h"
#include "engine/Geometry.h"
#include "state/DataProvider.h"

// A scripted player plays the mini-games through the automation mode: it reads where things are
// from `dump-tree`, makes its gestures from that, and checks the result screen that follows.

namespace {

namespace fs = std::filesystem;

// --------------------------------------------------------------------------- running the program

struct Output {
    int status = -1;
    std::vector<std::string> lines;
};

/// The program headless on `script` and `seed`, in a fresh folder of its own.
Output play(const std::string& script, uint64_t seed)
{
    testsupport::ProgramRun run =
        testsupport::runProgram(script, "--frame-size 1280x768 --seed " + std::to_string(seed));
    fs::remove_all(run.dir);
    Output out;
    out.status = run.status;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) out.lines.push_back(line);
    return out;
}

std::vector<std::string> linesStartingWith(const Output& out, const std::string& start)
{
    std::vector<std::string> found;
    for (const std::string& line : out.lines)
        if (line.rfind(start, 0) == 0) found.push_back(line);
    return found;
}
std::vector<std::string> dumps(const Output& out) { return linesStartingWith(out, "{\"time\""); }
std::vector<std::string> trees(const Output& out) { return linesStartingWith(out, "{\"class\""); }

// --------------------------------------------------------------------------- reading the tree

using TreeNode = testsupport::SceneNode;
using testsupport::MazePlayer;
using testsupport::tummyGestures;
using testsupport::withImage;

std::optional<TreeNode> readTree(const std::string& line) { return TreeNode::read(line); }

}  // namespace

namespace {

/// A game that starts with a patient who needs `treatment`, and the way a player takes her from
/// the main menu through the ward into its mini-game.
struct Route {
    uint64_t seed = 0;
    std::string patient;  // the patient's image name
    std::string script;
};

json_t* firstWaitingPatient(json_t* dump)
{
    json_t* patients = json_object_get(dump, "patients");
    for (std::size_t i = 0; i < json_array_size(patients); ++i) {
        json_t* p = json_array_get(patients, i);
        if (json_integer_value(json_object_get(p, "state")) == 2) return p;
    }
    return nullptr;
}

std::optional<Route> routeInto(const std::string& treatment)
{
    // The first patient comes as the game starts: look for a seed that gives her `treatment`.
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        Output look = play("advance 0.1\ndump\n", seed);
        std::vector<std::string> d = dumps(look);
        if (d.empty()) continue;
        json_error_t error;
        json_t* dump = json_loads(d.front().c_str(), 0, &error);
        if (!dump) continue;
        json_t* patient = firstWaitingPatient(dump);
        const char* needs = patient ? json_string_value(json_object_get(patient, "treatment")) : nullptr;
        const char* name = patient ? json_string_value(json_object_get(patient, "imageName")) : nullptr;
        std::optional<Route> route;
        if (needs && name && treatment == needs) route = Route{seed, name, {}};
        json_decref(dump);
        if (!route) continue;
        std::string button;
        for (const auto& t : DataProvider::getTreatmentsData())
            if (t->name == treatment) button = t->getLabImageName();
        std::string picture = "Patient/" + route->patient + "_waiting.png";
        route->script = "advance 0.5\ntap-image 0_MainMenu/play.png\nadvance 1\ntap-image Tutorial/skip.png\n"
                        "advance 2.5\n"
                        // Admitted: the nurse comes, the patient walks to Ward 1.
                        "tap-image " +
                        picture +
                        "\nadvance 8\n"
                        // The lift to the Lab, the treatment into a pocket, the lift to Ward 1.
                        "tap 300 600\nadvance 1\ntap-image Common/floor_4_popup.png\nadvance 6\n"
                        "tap-image " +
                        button +
                        "\nadvance 2\n"
                        "tap 300 600\nadvance 1\ntap-image Common/floor_2_popup.png\nadvance 4.6\n"
                        // The patient in her bed: the nurse comes and the intro fades in; a touch skips it.
                        "tap-image " +
                        picture + "\nadvance 6\ntap 640 384\nadvance 2.5\n";
        return route;
    }
    return std::nullopt;
}

/// Runs `script` twice: the same seed and script give the same output.
Output playTwice(const std::string& script, uint64_t seed)
{
    Output first = play(script, seed), second = play(script, seed);
    EXPECT_EQ(first.lines, second.lines) << "two runs of the same script differ";
    return first;
}

/// What the result screen says in `out`: the running scene, the player and patient `imageName`.
struct Outcome {
    std::string scene;
    int patientState = 0;
    int score = -1, lives = -1;
};
Outcome outcome(const Output& out, const std::string& imageName)
{
    Outcome o;
    std::vector<std::string> d = dumps(out);
    if (d.empty()) return o;
    // The first dump on the result screen, else the last one.
    std::string chosen = d.back();
    for (const std::string& line : d)
        if (line.find("\"scene\":\"EndGameScene\"") != std::string::npos) {
            chosen = line;
            break;
        }
    json_error_t error;
    json_t* dump = json_loads(chosen.c_str(), 0, &error);
    if (!dump) return o;
    if (const char* scene = json_string_value(json_object_get(dump, "scene"))) o.scene = scene;
    json_t* player = json_object_get(dump, "player");
    o.score = int(json_integer_value(json_object_get(player, "score")));
    o.lives = int(json_integer_value(json_object_get(player, "lives")));
    json_t* patients = json_object_get(dump, "patients");
    for (std::size_t i = 0; i < json_array_size(patients); ++i) {
        json_t* p = json_array_get(patients, i);
        const char* name = json_string_value(json_object_get(p, "imageName"));
        if (name && imageName == name) o.patientState = int(json_integer_value(json_object_get(p, "state")));
    }
    json_decref(dump);
    return o;
}

std::optional<TreeNode> treeAtStart(const Route& route)
{
    Output look = play(route.script + "dump-tree\n", route.seed);
    std::vector<std::string> t = trees(look);
    if (look.status != 0 || t.empty()) return std::nullopt;
    return readTree(t.back());
}

/// Why the route does not lead into the screen `screen`, or "" when it does.
std::string unreachable(const Route& route, const std::string& screen)
{
    Output look = play(route.script + "dump\n", route.seed);
    std::vector<std::string> d = dumps(look);
    if (look.status != 0) return "the script stops with status " + std::to_string(look.status);
    if (d.empty() || d.back().find("\"scene\":\"" + screen + "\"") == std::string::npos)
        return "it ends elsewhere: " + (d.empty() ? std::string("no dump") : d.back().substr(0, 80));
    return {};
}

constexpr int cured = 7;
constexpr int lost = 6;

}  // namespace

class MiniGameAutomationTest : public testing::Test {
protected:
    /// Finds the way into the mini-game of `treatment`, whose layer is `screen`.
    void enter(const std::string& treatment, const std::string& screen)
    {
        std::optional<Route> found = routeInto(treatment);
        ASSERT_TRUE(found) << "no seed of sixty starts with a patient for " << treatment;
        route = *found;
        std::string why = unreachable(route, screen);
        ASSERT_TRUE(why.empty()) << treatment << " cannot be reached from the ward: " << why;
    }
    bool entered() const { return !HasFatalFailure(); }

    /// The exit button in the middle of play loses the treatment.
    void expectTheExitButtonLoses()
    {
        Output left = playTwice(
            route.script + "advance 1\ntap-image 1_WaitingRoom/button_exit.png\nadvance 2.5\ndump\n", route.seed);
        ASSERT_EQ(left.status, 0);
        Outcome loss = outcome(left, route.patient);
        EXPECT_EQ(loss.scene, "EndGameScene");
        EXPECT_EQ(loss.patientState, lost);
        EXPECT_EQ(loss.lives, 2);
    }

    /// `won` ends on the result screen with the patient cured.
    void expectWon(const Output& won)
    {
        ASSERT_EQ(won.status, 0);
        Outcome win = outcome(won, route.patient);
        EXPECT_EQ(win.scene, "EndGameScene");
        EXPECT_EQ(win.patientState, cured);
        EXPECT_EQ(win.score, 1);
    }

    /// Half-second dumps for `seconds`, to catch the result screen when it comes.
    static std::string watchFor(double seconds)
    {
        std::string watch;
        for (double t = 0; t < seconds; t += 0.5) watch += "advance 0.5\ndump\n";
        return watch;
    }

    Route route;
};

TEST_F(MiniGameAutomationTest, APlayerSteersThePillToEveryBacteriumInTheMazeOrLeavesByTheExit)
{
    enter("Pill Maze", "PillMazeScene");
    if (!entered()) return;
    std::optional<TreeNode> tree = treeAtStart(route);
    ASSERT_TRUE(tree);
    std::string gestures = MazePlayer(*tree).gestures();
    ASSERT_FALSE(gestures.empty()) << "no way through the maze to every bacterium";

    expectWon(playTwice(route.script + gestures + watchFor(4), route.seed));
    expectTheExitButtonLoses();
}

TEST_F(MiniGameAutomationTest, APlayerFindsEveryGermInTheDarkTummyOrLeavesByTheExit)
{
    enter("Tummy", "TummyCleanScene");
    if (!entered()) return;
    std::optional<TreeNode> tree = treeAtStart(route);
    ASSERT_TRUE(tree);

    expectWon(playTwice(route.script + tummyGestures(*tree) + watchFor(5.5), route.seed));
    expectTheExitButtonLoses();
}

TEST_F(MiniGameAutomationTest, APlayerKnocksOutThePillThrowBacteriumOrRunsOutOfTime)
{
    enter("Pill Throw", "PillThrowScene");
    if (!entered()) return;
    // Where the bacterium is every tenth of a second for twelve seconds from the game's start.
    std::string watch = route.script;
    for (int i = 0; i < 120; ++i) watch += "dump-tree\nadvance 0.1\n";
    std::vector<TreeNode> seen;
    for (const std::string& line : trees(play(watch, route.seed)))
        if (std::optional<TreeNode> tree = readTree(line)) seen.push_back(*tree);
    ASSERT_EQ(seen.size(), 120u);

    int throws = 0;
    std::string script = route.script + testsupport::pillThrows(seen, throws);
    ASSERT_GE(throws, 5) << "the bacterium never came over the pill often enough";
    expectWon(playTwice(script + watchFor(6), route.seed));

    // Without a throw the time runs out.
    Output timedOut = playTwice(route.script + "advance 28\n" + watchFor(12), route.seed);
    ASSERT_EQ(timedOut.status, 0);
    Outcome loss = outcome(timedOut, route.patient);
    EXPECT_EQ(loss.scene, "EndGameScene");
    EXPECT_EQ(loss.patientState, lost);
    EXPECT_EQ(loss.lives, 2);
}
