#include <gtest/gtest.h>
#include <jansson.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "engine/Geometry.h"
#include "state/DataProvider.h"

// Whole treatments played through the automation mode as a player plays them: from the main
// menu into the waiting room, the patient into Ward 1, the lift to the lab for the treatment,
// back to the ward, the patient tapped, the intro, the mini-game and the result screen. Every
// tap and drag lands where a player's finger would, at positions read from dump-tree.

namespace {

namespace fs = std::filesystem;
using testsupport::ProgramRun;
using testsupport::runProgram;

using Json = std::unique_ptr<json_t, decltype(&json_decref)>;

Json parse(const std::string& line) { return Json(json_loads(line.c_str(), 0, nullptr), &json_decref); }

std::string text(json_t* object, const char* key)
{
    const char* value = json_string_value(json_object_get(object, key));
    return value ? value : "";
}

double number(json_t* object, const char* key) { return json_number_value(json_object_get(object, key)); }

// Every node of a dump-tree for which `match` holds, in tree order.
void findNodes(json_t* node, const std::function<bool(json_t*)>& match, std::vector<json_t*>& found)
{
    if (match(node)) found.push_back(node);
    size_t i;
    json_t* child;
    json_array_foreach(json_object_get(node, "children"), i, child) findNodes(child, match, found);
}

std::vector<json_t*> nodesWhere(json_t* tree, const std::function<bool(json_t*)>& match)
{
    std::vector<json_t*> found;
    findNodes(tree, match, found);
    return found;
}

json_t* nodeWithImage(json_t* tree, const std::string& image)
{
    auto found = nodesWhere(
        tree, [&](json_t* n) { return text(n, "image") == image && json_is_true(json_object_get(n, "visible")); });
    return found.empty() ? nullptr : found.front();
}

// A node's box on screen (window points, origin bottom-left).
engine::Rect worldBox(json_t* node)
{
    json_t* world = json_object_get(node, "world");
    return {static_cast<float>(number(world, "x")), static_cast<float>(number(world, "y")),
            static_cast<float>(number(world, "width")), static_cast<float>(number(world, "height"))};
}

engine::Vec2 middle(json_t* node)
{
    engine::Rect box = worldBox(node);
    return {box.midX(), box.midY()};
}

std::string point(engine::Vec2 p) { return std::to_string(p.x) + " " + std::to_string(p.y); }

// A finger put down at `from`, slid in small steps to `to` and, with `lift`, taken off there.
std::string drag(engine::Vec2 from, engine::Vec2 to, bool lift = true)
{
    std::string out = "touch down " + point(from) + "\n";
    for (int step = 1; step <= 30; ++step) out += "touch move " + point(from + (to - from) * (step / 30.0f)) + "\n";
    if (lift) out += "touch up " + point(to) + "\n";
    return out;
}

// From the main menu to the intro of the first patient's treatment, whose button in the lab
// shows `labButton`. With the seeds used here the first patient needs that treatment.
std::string toTheIntro(const std::string& labButton)
{
    return "advance 0.5\n"
           "tap-image 0_MainMenu/play.png\n"
           "advance 1\n"
           "tap-image Tutorial/skip.png\n"
           "advance 2.5\n"
           "tap-image Patient/patient_1_waiting.png\n"
           "advance 10\n"
           // the lift to the lab and the treatment into a pocket
           "tap 300 600\n"
           "advance 1\n"
           "tap-image Common/floor_4_popup.png\n"
           "advance 6\n"
           "tap-image " +
           labButton +
           "\n"
           "advance 3\n"
           // the lift to Ward 1 and the patient in bed
           "tap 300 600\n"
           "advance 1\n"
           "tap-image Common/floor_2_popup.png\n"
           "advance 6\n"
           "tap-image Patient/patient_1_waiting.png\n"
           "advance 6\n"
           "dump\n";
}

struct Played {
    std::vector<std::string> dumps;
    std::vector<Json> trees;  // the dump-tree lines, parsed
    std::string out;
    int status = -1;
};

Played play(const std::string& script, int seed)
{
    ProgramRun run = runProgram(script, "--seed " + std::to_string(seed));
    fs::remove_all(run.dir);
    Played played;
    played.out = run.out;
    played.status = run.status;
    for (const std::string& line : run.jsonLines()) {
        Json json = parse(line);
        if (json && json_object_get(json.get(), "children"))
            played.trees.push_back(std::move(json));
        else
            played.dumps.push_back(line);
    }
    return played;
}

bool has(const std::string& textValue, const std::string& part) { return textValue.find(part) != std::string::npos; }

// The result screen after the first patient's treatment, won or lost.
void expectResult(const std::string& dump, bool won)
{
    EXPECT_TRUE(has(dump, "\"scene\":\"EndGameScene\"")) << dump;
    Json json = parse(dump);
    ASSERT_TRUE(json);
    json_t* player = json_object_get(json.get(), "player");
    EXPECT_EQ(number(player, "score"), won ? 1 : 0) << dump;
    EXPECT_EQ(number(player, "lives"), won ? 3 : 2) << dump;
    json_t* first = json_array_get(json_object_get(json.get(), "patients"), 0);
    EXPECT_EQ(number(first, "state"), won ? 7 : 6) << dump;
}

constexpr int boneSeed = 1;
constexpr int injectionSeed = 5;
constexpr int eyeSeed = 10;

}  // namespace

// Bone fixing: the intro skipped by a touch; each bone dragged from where it lies onto its
// place in the hand, which a player sees on the x-ray; the seventh ends the game.
TEST(TreatmentAutomationTest, BoneFixingFromTheWardToACure)
{
    std::string intro = toTheIntro("4_Lab/bone_fixing_button_lab.png");
    std::string start = intro + "tap 640 400\nadvance 4.2\ndump\ndump-tree\n";
    Played first = play(start, boneSeed);
    ASSERT_EQ(first.status, 0) << first.out;
    ASSERT_EQ(first.dumps.size(), 2u) << first.out;
    ASSERT_TRUE(has(first.dumps[0], "\"scene\":\"MiniTutorialScene\"")) << first.dumps[0];
    ASSERT_TRUE(has(first.dumps[1], "\"scene\":\"BoneScene\"")) << first.dumps[1];
    ASSERT_EQ(first.trees.size(), 1u);
    json_t* tree = first.trees[0].get();
    json_t* hand = nodeWithImage(tree, "Minigames/BoneFixing/bg_xray.png");
    ASSERT_TRUE(hand);
    engine::Rect handBox = worldBox(hand);

    std::string moves;
    for (const auto& bone : DataProvider::getBonesData()) {
        json_t* sprite = nodeWithImage(tree, bone->getInGameImageName());
        ASSERT_TRUE(sprite) << bone->imageName;
        engine::Vec2 place(handBox.minX() + bone->targetPoint.x * handBox.size.width,
                           handBox.minY() + bone->targetPoint.y * handBox.size.height);
        moves += drag(middle(sprite), place) + "advance 0.6\n";
    }
    Played won = play(start + moves + "advance 2.5\ndump\n", boneSeed);
    ASSERT_EQ(won.status, 0) << won.out;
    ASSERT_EQ(won.dumps.size(), 3u) << won.out;
    EXPECT_TRUE(has(won.dumps[2], "\"Sounds/BoneFixing/bone_fixed.wav\"")) << won.dumps[2];
    expectResult(won.dumps[2], true);

    // After the cure's 8 s the game goes on in the waiting room; the score is in the settings
    // file; and the same seed plays the very same game again.
    const std::string onwards = start + moves + "advance 2.5\ndump\nadvance 9\ndump\n";
    ProgramRun run = runProgram(onwards, "--seed " + std::to_string(boneSeed));
    ProgramRun again = runProgram(onwards, "--seed " + std::to_string(boneSeed));
    std::ifstream file(run.dir / "data" / "settings.json");
    const std::string settings((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    fs::remove_all(run.dir);
    fs::remove_all(again.dir);
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.out, again.out) << "two runs of the same seed differ";
    const std::vector<std::string> lines = run.jsonLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(has(lines.back(), "\"scene\":\"WaitingRoomScene\"")) << lines.back();
    Json saved = parse(settings);
    ASSERT_TRUE(saved) << "settings.json: " << settings;
    EXPECT_EQ(json_integer_value(json_object_get(saved.get(), "score")), 1) << settings;

    Played lost = play(start + "tap-image 1_WaitingRoom/button_exit.png\nadvance 2.5\ndump\n", boneSeed);
    ASSERT_EQ(lost.dumps.size(), 3u) << lost.out;
    expectResult(lost.dumps[2], false);
}

// The injection: the intro runs its 7.8 s untouched; a colour picked, the syringe tapped, a
// bandage picked and dragged onto the blood spot; the cure follows 3 s later.
TEST(TreatmentAutomationTest, InjectionFromTheWardToACure)
{
    std::string intro = toTheIntro("4_Lab/injection_button_lab.png");
    std::string start = intro + "advance 7.8\nadvance 2.1\ndump\nadvance 1.2\n"
                                "tap-image PopupLayer/GridItems/Injections/purple.png\n"
                                "advance 1.2\n"
                                "tap-image Minigames/Injection/Body.png\n"
                                "advance 8.2\n"
                                "tap-image PopupLayer/GridItems/Bandages/bandages_4.png\n"
                                "advance 1.8\n"
                                "dump-tree\n";
    Played first = play(start, injectionSeed);
    ASSERT_EQ(first.status, 0) << first.out;
    ASSERT_EQ(first.dumps.size(), 2u) << first.out;
    ASSERT_TRUE(has(first.dumps[1], "\"scene\":\"InjectionScene\"")) << first.dumps[1];
    ASSERT_EQ(first.trees.size(), 1u);
    json_t* tree = first.trees[0].get();
    json_t* bandage = nodeWithImage(tree, "PopupLayer/GridItems/Bandages/bandages_4.png");
    json_t* blood = nodeWithImage(tree, "Minigames/Injection/Blood.png");
    ASSERT_TRUE(bandage && blood);
    EXPECT_EQ(number(blood, "opacity"), 255);

    Played won =
        play(start + drag(middle(bandage), middle(blood)) + "advance 2.9\ndump\nadvance 0.2\ndump\nadvance 2.1\ndump\n",
             injectionSeed);
    ASSERT_EQ(won.status, 0) << won.out;
    ASSERT_EQ(won.dumps.size(), 5u) << won.out;
    EXPECT_TRUE(has(won.dumps[2], "\"scene\":\"InjectionScene\",\"inTransition\":false")) << won.dumps[2];
    EXPECT_TRUE(has(won.dumps[3], "\"inTransition\":true")) << "3 s after the snap" << won.dumps[3];
    expectResult(won.dumps[4], true);

    Played lost = play(intro + "tap 640 400\nadvance 3\ntap-image 1_WaitingRoom/button_exit.png\nadvance 2.5\ndump\n",
                       injectionSeed);
    ASSERT_EQ(lost.dumps.size(), 2u) << lost.out;
    expectResult(lost.dumps[1], false);
}

// The eye drops: the eye test answered from the outlined letter's turn, then a bottle picked
// and the dropper held over the red eye for four drops. Left alone, the test runs out of time.
TEST(TreatmentAutomationTest, EyeDropsFromTheWardToACureAndALoss)
{
    std::string script = toTheIntro("4_Lab/eye_drop_button_lab.png") + "tap 640 400\n";
    double at = 0;  // seconds since the touch that opened the test
    for (int highlight = 1; highlight <= 10; ++highlight) {
        double next = 3.0 * highlight + 0.1;
        Played step = play(script + "advance " + std::to_string(next - at) + "\ndump-tree\n", eyeSeed);
        ASSERT_EQ(step.status, 0) << step.out;
        ASSERT_EQ(step.trees.size(), 1u) << step.out;
        json_t* tree = step.trees[0].get();
        auto outlines = nodesWhere(tree, [](json_t* n) { return text(n, "class") == "RenderTexture"; });
        ASSERT_EQ(outlines.size(), 1u) << "highlight " << highlight;
        engine::Vec2 outlined = middle(outlines[0]);
        json_t* letter = nullptr;
        for (json_t* e : nodesWhere(tree, [](json_t* n) { return text(n, "text") == "+"; }))
            if (middle(e).distance(outlined) < 2) letter = e;
        ASSERT_TRUE(letter) << "highlight " << highlight;
        // The E opens to the right unturned; each quarter turn clockwise is one step on.
        const char* answers[] = {"RIGHT", "DOWN", "LEFT", "UP"};
        int quarter = static_cast<int>(std::lround(number(letter, "rotation") / 90.0)) & 3;
        auto buttons = nodesWhere(tree, [&](json_t* n) {
            return text(n, "text") == answers[quarter] && text(n, "class") == "MenuItemLabel";
        });
        ASSERT_EQ(buttons.size(), 1u);
        script += "advance " + std::to_string(next - at) + "\ntap " + point(middle(buttons[0])) + "\n";
        at = next;
    }
    script += "advance 2.8\ndump\ntap-image PopupLayer/GridItems/Eyedrops/eye_drops_2.png\nadvance 1.2\ndump-tree\n";
    Played drops = play(script, eyeSeed);
    ASSERT_EQ(drops.status, 0) << drops.out;
    ASSERT_EQ(drops.dumps.size(), 2u) << drops.out;
    ASSERT_TRUE(has(drops.dumps[1], "\"scene\":\"EyeDropScene\"")) << drops.dumps[1];
    ASSERT_EQ(drops.trees.size(), 1u);
    json_t* dropper = nodeWithImage(drops.trees[0].get(), "Minigames/Eyecheckup/Eye_drop/dropper_body.png");
    json_t* redEye = nodeWithImage(drops.trees[0].get(), "Patient/patient_1_red_eye.png");
    ASSERT_TRUE(dropper && redEye);

    // Over the eye a drop falls at once; held there, the finger's small moves let one more
    // fall after each landing.
    engine::Vec2 eye = middle(redEye);
    std::string hold = drag(middle(dropper), eye, false);
    for (int drop = 2; drop <= 4; ++drop)
        hold += "advance 1.4\ntouch move " + point(eye + engine::Vec2(drop, 0)) + "\n";
    hold += "advance 1.4\ntouch up " + point(eye) + "\ndump\nadvance 2.1\ndump\n";
    Played won = play(script + hold, eyeSeed);
    ASSERT_EQ(won.status, 0) << won.out;
    ASSERT_EQ(won.dumps.size(), 4u) << won.out;
    expectResult(won.dumps[3], true);

    Played lost = play(toTheIntro("4_Lab/eye_drop_button_lab.png") + "tap 640 400\nadvance 61.9\ndump\nadvance 0.2\n"
                                                                     "advance 2.1\ndump\n",
                       eyeSeed);
    ASSERT_EQ(lost.dumps.size(), 3u) << lost.out;
    EXPECT_TRUE(has(lost.dumps[1], "\"scene\":\"EyeCheckupScene\",\"inTransition\":false")) << lost.dumps[1];
    EXPECT_TRUE(has(lost.dumps[2], "\"Sounds/EyeCheckup/buzzer.wav\"")) << lost.dumps[2];
    expectResult(lost.dumps[2], false);
}
