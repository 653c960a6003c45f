#include <jansson.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "engine/Geometry.h"
#include "state/DataProvider.h"

// A scripted player plays the mini-games through the automation mode: it reads where things are
// from `dump-tree`, makes its gestures from that, and checks the result screen that follows.

namespace {

namespace fs = std::filesystem;
using engine::Rect;
using engine::Vec2;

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

struct TreeNode {
    std::string className, image;
    Rect world;
    float width = 0;  // the content width, before scale and rotation
    std::vector<TreeNode> children;
    Vec2 centre() const { return {world.midX(), world.midY()}; }
};

double numberAt(json_t* object, const char* key) { return json_number_value(json_object_get(object, key)); }

TreeNode readNode(json_t* o)
{
    TreeNode node;
    if (const char* c = json_string_value(json_object_get(o, "class"))) node.className = c;
    if (const char* i = json_string_value(json_object_get(o, "image"))) node.image = i;
    node.width = float(numberAt(o, "width"));
    json_t* w = json_object_get(o, "world");
    node.world = Rect(float(numberAt(w, "x")), float(numberAt(w, "y")), float(numberAt(w, "width")),
                      float(numberAt(w, "height")));
    json_t* children = json_object_get(o, "children");
    for (std::size_t i = 0; i < json_array_size(children); ++i)
        node.children.push_back(readNode(json_array_get(children, i)));
    return node;
}

std::optional<TreeNode> readTree(const std::string& line)
{
    json_error_t error;
    json_t* root = json_loads(line.c_str(), 0, &error);
    if (!root) return std::nullopt;
    TreeNode tree = readNode(root);
    json_decref(root);
    return tree;
}

void findAll(const TreeNode& node, const std::function<bool(const TreeNode&)>& match, std::vector<const TreeNode*>& out)
{
    if (match(node)) out.push_back(&node);
    for (const TreeNode& child : node.children) findAll(child, match, out);
}
std::vector<const TreeNode*> findAll(const TreeNode& root, const std::function<bool(const TreeNode&)>& match)
{
    std::vector<const TreeNode*> out;
    findAll(root, match, out);
    return out;
}
std::vector<const TreeNode*> withImage(const TreeNode& root, const std::string& prefix)
{
    return findAll(root, [&](const TreeNode& n) { return n.image.rfind(prefix, 0) == 0; });
}

// --------------------------------------------------------------------------- gestures

std::string at(const char* command, Vec2 p)
{
    std::ostringstream s;
    s << command << ' ' << p.x << ' ' << p.y << '\n';
    return s.str();
}

// --------------------------------------------------------------------------- the pill maze

struct Segment {
    Vec2 a, b;
};

double side(Vec2 o, Vec2 p, Vec2 q) { return double(p.x - o.x) * (q.y - o.y) - double(p.y - o.y) * (q.x - o.x); }
bool crosses(Segment s, Segment w)
{
    double d1 = side(w.a, w.b, s.a), d2 = side(w.a, w.b, s.b), d3 = side(s.a, s.b, w.a), d4 = side(s.a, s.b, w.b);
    return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0)) && d1 != 0 && d2 != 0 && d3 != 0 && d4 != 0;
}

/// Finds a way for the pill through the maze seen in `tree` to every bacterium and steers it there
/// as a finger would: down on the pill, then moves towards one waypoint after another.
class MazePlayer {
public:
    explicit MazePlayer(const TreeNode& tree)
    {
        const TreeNode* picture = withImage(tree, "Minigames/PillMaze/maze_").front();
        std::string name = fs::path(picture->image).stem().string();
        Vec2 centre = picture->centre();
        Vec2 size(picture->world.size.width, picture->world.size.height);
        for (const auto& maze : DataProvider::getMazesData()) {
            if (maze->imageName != name) continue;
            for (const auto& edge : maze->edges)
                walls.push_back({{centre.x + size.x * edge->startPoint.x, centre.y + size.y * edge->startPoint.y},
                                 {centre.x + size.x * edge->endPoint.x, centre.y + size.y * edge->endPoint.y}});
        }
        // The mazes' grid: ten columns and ten rows of cells, their middles in the table's units.
        for (float uy : {-533, -416, -298, -180, -60, 60, 178, 297, 417, 533})
            for (float ux : {-790, -615, -440, -262, -88, 88, 262, 438, 612, 790})
                middles.push_back({centre.x + size.x * ux / 1764, centre.y + size.y * uy / 1202});
        const TreeNode* pillNode = withImage(tree, "Minigames/PillMaze/Pills/").front();
        pill = pillNode->centre();
        // The world box grows as the pill turns; its own width does not.
        clearance = pillNode->width / 2;
        for (const TreeNode* germ : withImage(tree, "Minigames/PillMaze/Bacteria_Full.png"))
            germs.push_back(germ->centre());
    }

    /// The whole game's gestures, or "" when some bacterium cannot be reached.
    std::string gestures()
    {
        std::string script = at("touch down", pill);
        std::optional<std::size_t> cell = nearestOpenMiddle(pill);
        if (!cell) return {};
        std::vector<Vec2> left = germs;
        while (!left.empty()) {
            // The nearest bacterium by the way through the maze.
            std::size_t best = 0;
            std::vector<std::size_t> bestPath;
            for (std::size_t i = 0; i < left.size(); ++i) {
                std::optional<std::size_t> goal = nearestOpenMiddle(aimAt(left[i]));
                if (!goal) continue;
                std::vector<std::size_t> path = way(*cell, *goal);
                if (!path.empty() && (bestPath.empty() || path.size() < bestPath.size())) {
                    best = i;
                    bestPath = path;
                }
            }
            if (bestPath.empty()) return {};
            for (std::size_t c : bestPath) script += steer(middles[c]);
            script += steer(aimAt(left[best]));
            script += steer(middles[bestPath.back()]);
            cell = bestPath.back();
            left.erase(left.begin() + std::ptrdiff_t(best));
        }
        return script + at("touch up", middles[*cell]);
    }

private:
    // Where the pill's centre must be for the bacterium's lower left corner to lie under it.
    static Vec2 aimAt(Vec2 germ) { return germ - Vec2(21, 21); }

    // Moves towards `target` again and again, so that the pill slows down as it arrives.
    static std::string steer(Vec2 target)
    {
        std::string s;
        for (int i = 0; i < 24; ++i) s += at("touch move", target) + "advance 0.05\n";
        return s;
    }

    // Whether the pill fits along the straight line from `a` to `b`.
    bool open(Vec2 a, Vec2 b, float margin) const
    {
        Vec2 d = b - a;
        float length = std::sqrt(d.x * d.x + d.y * d.y);
        Vec2 n = length > 0 ? Vec2(-d.y / length, d.x / length) * margin : Vec2();
        for (const Segment& w : walls)
            for (Vec2 offset : {Vec2(), n, -n})
                if (crosses({a + offset, b + offset}, w)) return false;
        return true;
    }

    std::optional<std::size_t> nearestOpenMiddle(Vec2 p) const
    {
        std::optional<std::size_t> best;
        float bestDistance = 1e9f;
        for (std::size_t i = 0; i < middles.size(); ++i) {
            Vec2 d = middles[i] - p;
            float distance = std::sqrt(d.x * d.x + d.y * d.y);
            if (distance < bestDistance && open(p, middles[i], 0)) {
                best = i;
                bestDistance = distance;
            }
        }
        return best;
    }

    // The cells from `from` to `to` (both included), breadth first.
    std::vector<std::size_t> way(std::size_t from, std::size_t to) const
    {
        std::map<std::size_t, std::size_t> cameFrom{{from, from}};
        std::deque<std::size_t> queue{from};
        while (!queue.empty()) {
            std::size_t c = queue.front();
            queue.pop_front();
            if (c == to) break;
            int row = int(c / 10), column = int(c % 10);
            for (auto [dr, dc] : {std::pair{0, 1}, {0, -1}, {1, 0}, {-1, 0}}) {
                int r = row + dr, k = column + dc;
                if (r < 0 || r > 9 || k < 0 || k > 9) continue;
                std::size_t next = std::size_t(r * 10 + k);
                if (cameFrom.count(next) || !open(middles[c], middles[next], clearance)) continue;
                cameFrom[next] = c;
                queue.push_back(next);
            }
        }
        if (!cameFrom.count(to)) return {};
        std::vector<std::size_t> path;
        for (std::size_t c = to; c != from; c = cameFrom[c]) path.push_back(c);
        path.push_back(from);
        std::reverse(path.begin(), path.end());
        return path;
    }

    std::vector<Segment> walls;
    std::vector<Vec2> middles;
    std::vector<Vec2> germs;
    Vec2 pill;
    float clearance = 13;
};

// --------------------------------------------------------------------------- the tummy

/// Drags the crosshair onto each germ's lower left corner in turn, twice round, waiting out each
/// lock-on, with a dump after each.
std::string tummyGestures(const TreeNode& tree)
{
    Vec2 crosshair = withImage(tree, "Minigames/TummyClean/crosshair_outer.png").front()->centre();
    std::vector<Vec2> corners;
    for (const TreeNode* box : findAll(tree, [](const TreeNode& n) {
             return n.className == "LayerColor" && !withImage(n, "Minigames/TummyClean/Bacterias/").empty();
         }))
        corners.push_back(box->world.origin + Vec2(4, 4));
    std::string script = at("touch down", crosshair);
    for (int round = 0; round < 2; ++round)
        for (Vec2 corner : corners) script += at("touch move", corner) + "advance 1.3\ndump\n";
    return script + at("touch up", corners.empty() ? crosshair : corners.back());
}

// --------------------------------------------------------------------------- the pill throw

/// A straight flick up from the waiting pill: five moves at once, the fifth 200 points higher.
std::string flick(Vec2 pill)
{
    std::string s = at("touch down", pill);
    for (int i = 1; i <= 5; ++i) s += at("touch move", pill + Vec2(0, 40.0f * float(i)));
    return s + at("touch up", pill + Vec2(0, 200));
}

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
                        "tap 300 600\nadvance 1\ntap-image Common/floor_2_popup.png\nadvance 4.5\n"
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
    std::vector<std::string> t = trees(play(watch, route.seed));
    ASSERT_EQ(t.size(), 120u);
    std::optional<TreeNode> first = readTree(t.front());
    ASSERT_TRUE(first);
    Vec2 pill = withImage(*first, "Minigames/PillThrow/pill.png").front()->centre();

    // A straight flick lands half a second later at the pill's own x: throw whenever the
    // bacterium's middle will then be near it, at most every quarter second.
    std::string script = route.script;
    int throws = 0;
    double lastThrow = -1, now = 0;
    for (std::size_t i = 5; i < t.size() && throws < 7; ++i) {
        std::optional<TreeNode> tree = readTree(t[i]);
        ASSERT_TRUE(tree);
        float middle = withImage(*tree, "Minigames/PillThrow/bacteria.png").front()->centre().x;
        double throwAt = 0.1 * double(i) - 0.5;
        if (std::abs(middle - pill.x) > 60 || throwAt - lastThrow < 0.25) continue;
        std::ostringstream wait;
        wait << "advance " << throwAt - now << '\n';
        script += wait.str() + flick(pill);
        now = lastThrow = throwAt;
        ++throws;
    }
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
