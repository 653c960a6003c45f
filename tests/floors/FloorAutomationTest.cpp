#include "MachineRequirement.h"
#include "ProgramRun.h"
#include "ReadFile.h"
#include "RenderHarness.h"
#include "engine/Image.h"
#include "state/DataProvider.h"
#include "state/Treatment.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testsupport::ProgramRun;
using testsupport::readFile;
using testsupport::runProgram;

// The way from the main menu into the waiting room, as a player goes it.
constexpr const char* intoTheWaitingRoom = "advance 0.5\n"
                                           "tap-image 0_MainMenu/play.png\n"
                                           "advance 1\n"
                                           "tap-image Tutorial/skip.png\n"
                                           "advance 2.5\n";

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The lines of `dump`, in order (the tree of `dump-tree` starts otherwise).
std::vector<std::string> dumpLines(const std::string& out)
{
    std::vector<std::string> dumps;
    for (std::size_t start = 0, end; (end = out.find('\n', start)) != std::string::npos; start = end + 1)
        if (out.compare(start, 8, "{\"time\":") == 0) dumps.push_back(out.substr(start, end - start));
    return dumps;
}

// The treatment that the first patient of a dump needs, or "".
std::string firstPatientTreatment(const std::string& dump)
{
    const std::string key = "\"patients\":[{\"imageName\":\"patient_1\",\"state\":2,\"treatment\":\"";
    std::size_t at = dump.find(key);
    if (at == std::string::npos) return {};
    at += key.size();
    return dump.substr(at, dump.find('"', at) - at);
}

TEST(FloorAutomationTest, APlayerRidesTheLiftFromTheWaitingRoomToTheLabAndDown)
{
    // In a 1280 × 768 window the 1366-point-wide floors stand 43 points left of the window's
    // edge; (300, 600) lies inside every floor's lift call area.
    ProgramRun run = runProgram(std::string(intoTheWaitingRoom) + "dump\n"
                                                                  "tap 300 600\n"
                                                                  "advance 1\n"
                                                                  "tap-image Common/floor_4_popup.png\n"
                                                                  "advance 3.9\n"
                                                                  "dump\n"
                                                                  "advance 0.3\n"
                                                                  "dump\n"
                                                                  "advance 2\n"
                                                                  "tap 300 600\n"
                                                                  "advance 1\n"
                                                                  "tap-image Common/floor_2_popup.png\n"
                                                                  "advance 3.3\n"
                                                                  "dump\n",
                                "--frame-size 1280x768");
    fs::remove_all(run.dir);
    ASSERT_EQ(run.status, 0) << run.out;

    std::vector<std::string> dumps = run.jsonLines();
    ASSERT_EQ(dumps.size(), 4u) << run.out;
    EXPECT_TRUE(has(dumps[0], "\"scene\":\"WaitingRoomScene\"")) << dumps[0];
    EXPECT_TRUE(has(dumps[0], "\"Sounds/lift_open.wav\"")) << dumps[0];
    EXPECT_TRUE(has(dumps[1], "\"scene\":\"WaitingRoomScene\"")) << "the ride takes 4 s: " << dumps[1];
    EXPECT_TRUE(has(dumps[1], "\"effects\":[\"Sounds/popup_sound.wav\",\"Sounds/lift_close.wav\","
                              "\"Sounds/lift_moving.wav\",\"Sounds/lift_moving.wav\",\"Sounds/lift_moving.wav\"]"))
        << dumps[1];
    EXPECT_TRUE(has(dumps[2], "\"scene\":\"LabScene\",\"inTransition\":false")) << dumps[2];
    EXPECT_TRUE(has(dumps[2], "\"currentFloor\":\"Lab\"")) << dumps[2];
    EXPECT_TRUE(has(dumps[3], "\"scene\":\"Ward1Scene\"")) << dumps[3];
    EXPECT_TRUE(has(dumps[3], "\"currentFloor\":\"Ward 1\"")) << dumps[3];
}

TEST(FloorAutomationTest, AScreenshotOfWardOneAfterTheRide)
{
    // A 640 × 384 frame shows everything at half size; (150, 300) is in the call area.
    ProgramRun run = runProgram(std::string(intoTheWaitingRoom) + "tap 150 300\n"
                                                                  "advance 1\n"
                                                                  "tap-image Common/floor_2_popup.png\n"
                                                                  "advance 3.7\n"
                                                                  "screenshot {dir}/ward1.png\n",
                                "--render --frame-size 640x384");
    engine::Image picture;
    bool loaded = picture.loadFile((run.dir / "ward1.png").string());
    fs::remove_all(run.dir);
    if (run.status == 1 && !loaded)
        MEDIRUSH_SKIP_UNLESS_REQUIRED("MEDIRUSH_REQUIRE_GL", "no offscreen GL here: " << run.errors);
    ASSERT_EQ(run.status, 0) << run.out;
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(testsupport::RenderHarness::matchesReference(picture, "floor_ward1_after_ride"));
}

// From the first launch into the waiting room: the notice accepted, Play, the tutorial skipped.
// Patient 0 arrives when the game is reset.
constexpr const char* firstGame = "advance 3.5\n"
                                  "tap-image TolmoParentalControls/ppx_accept.png\n"
                                  "advance 2\n"
                                  "tap-image 0_MainMenu/play.png\n"
                                  "advance 1\n"
                                  "tap-image Tutorial/skip.png\n"
                                  "advance 2.5\n"
                                  "dump\n";

// The treatment the first patient needs in a first game with this seed, or "".
std::string firstPatientsNeed()
{
    ProgramRun run = runProgram(firstGame, "--frame-size 1280x768");
    fs::remove_all(run.dir);
    std::vector<std::string> dumps = dumpLines(run.out);
    return run.status == 0 && dumps.size() == 1 ? firstPatientTreatment(dumps[0]) : std::string();
}

// A first game up to the mini-game of patient 0, who needs `needs`, with a dump after each step.
std::string roadToTheMiniGame(const std::string& needs)
{
    std::string labPicture;
    for (const auto& t : DataProvider::getTreatmentsData())
        if (t->name == needs) labPicture = t->getLabImageName();
    return std::string(firstGame) +
           // The admission: 2 s walk, 1 s look, 2 s to the lift.
           "tap-image Patient/patient_1_waiting.png\n"
           "advance 1\n"
           "dump\n"
           "advance 4.2\n"
           "dump\n"
           // Up to the lab and back down to ward 1 with the treatment.
           "tap 300 600\n"
           "advance 1\n"
           "tap-image Common/floor_4_popup.png\n"
           "advance 6\n"
           "tap-image " +
           labPicture +
           "\n"
           "advance 2.5\n"
           "dump\n"
           "tap 300 600\n"
           "advance 1\n"
           "tap-image Common/floor_2_popup.png\n"
           "advance 5\n"
           // The treatment: 2 s walk, 1.5 s look, 2 s fade into the mini-game.
           "tap-image Patient/patient_1_waiting.png\n"
           "advance 1\n"
           "dump\n"
           "advance 4.6\n"
           "dump\n";
}

const std::string patient0 = "\"patients\":[{\"imageName\":\"patient_1\",\"state\":";

// The road of one patient through the whole program, as a player plays it: an admission, the
// lab, the ward, the treatment's intro and mini-game, left by its exit button, the result
// screen, and on into the waiting room; the same seed plays the same game, and the loss is in
// the settings file. (The cure's timeline is shown by the result screen's own tests; winning a
// mini-game by script is the mini-games' business.)
TEST(FloorAutomationTest, OnePatientIsAdmittedTreatedInTheWardAndTheResultScreenFollows)
{
    std::string needs = firstPatientsNeed();
    ASSERT_FALSE(needs.empty());
    const std::string script = roadToTheMiniGame(needs) + "tap 640 384\n"
                                                          "advance 2.1\n"
                                                          "dump\n"
                                                          "tap-image 1_WaitingRoom/button_exit.png\n"
                                                          "advance 2.1\n"
                                                          "dump\n"
                                                          "dump-tree\n"
                                                          "advance 11.1\n"
                                                          "dump\n";
    ProgramRun run = runProgram(script, "--frame-size 1280x768");
    std::string settings = readFile(run.dir / "data" / "settings.json");
    ProgramRun again = runProgram(script, "--frame-size 1280x768");
    fs::remove_all(run.dir);
    fs::remove_all(again.dir);
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.out, again.out) << "the same seed plays the same game";

    std::vector<std::string> dumps = dumpLines(run.out);
    ASSERT_EQ(dumps.size(), 9u) << run.out;
    EXPECT_TRUE(has(dumps[0], patient0 + "2,\"treatment\":\"" + needs + "\"")) << dumps[0];
    EXPECT_TRUE(has(dumps[1], "\"selectedSeat\":0")) << "the admission runs: " << dumps[1];
    EXPECT_TRUE(has(dumps[2], patient0 + "3,")) << "admitted to ward 1: " << dumps[2];
    EXPECT_TRUE(has(dumps[2], "\"selectedSeat\":null")) << dumps[2];
    EXPECT_TRUE(has(dumps[3], "\"scene\":\"LabScene\"")) << dumps[3];
    EXPECT_TRUE(has(dumps[3], "\"pockets\":[{\"isEmpty\":false,\"treatment\":\"" + needs + "\"}")) << dumps[3];
    EXPECT_TRUE(has(dumps[4], "\"scene\":\"Ward1Scene\"")) << dumps[4];
    EXPECT_TRUE(has(dumps[4], "\"selectedBed\":0")) << dumps[4];
    EXPECT_TRUE(has(dumps[5], "\"scene\":\"MiniTutorialScene\",\"inTransition\":false")) << dumps[5];
    EXPECT_TRUE(has(dumps[5], patient0 + "5,")) << dumps[5];
    EXPECT_TRUE(has(dumps[5], "\"pockets\":[{\"isEmpty\":true,\"treatment\":null}")) << dumps[5];
    EXPECT_FALSE(has(dumps[6], "\"scene\":\"MiniTutorialScene\"")) << "the mini-game itself: " << dumps[6];
    EXPECT_TRUE(has(dumps[7], "\"scene\":\"EndGameScene\",\"inTransition\":false")) << dumps[7];
    EXPECT_TRUE(has(dumps[7], patient0 + "6,")) << "lost: " << dumps[7];
    EXPECT_TRUE(has(dumps[7], "\"score\":0,\"lives\":2")) << dumps[7];
    EXPECT_TRUE(has(run.out, "\"image\":\"EndGame/end_game_background_dead.png\"")) << "the swapped picture";
    EXPECT_FALSE(has(run.out, "\"image\":\"EndGame/end_game_background_alive.png\""));
    EXPECT_TRUE(has(dumps[8], "\"scene\":\"WaitingRoomScene\"")) << "the game goes on: " << dumps[8];
    EXPECT_FALSE(has(dumps[8], patient0 + "6,")) << "the lost patient went home: " << dumps[8];
    EXPECT_TRUE(has(settings, "\"lives\": 2") || has(settings, "\"lives\":2")) << settings;
}

}  // namespace
