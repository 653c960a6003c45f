#include "ReadFile.h"
#include "ScriptedPlayer.h"
#include "TreatmentPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

// Scripted players play whole games through the program itself, across every screen, reading
// where to touch from what the program shows.

namespace {

namespace fs = std::filesystem;

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

constexpr int waiting = 2, inWard1 = 3, inWard2 = 4, lostState = 6, curedState = 7;

// A first launch up to the main menu's Play: the privacy notice accepted.
void acceptTheNotice(ScriptedPlayer& player)
{
    player.advance(3.5);
    std::optional<ScreenView> menu = player.look();
    ASSERT_TRUE(menu);
    ASSERT_TRUE(player.tapImage(*menu, "TolmoParentalControls/ppx_accept.png"));
    player.advance(2);
}

// From the main menu: Play, and the tutorial skipped when it comes (`tutorialCame` says whether).
void playFromTheMenu(ScriptedPlayer& player, bool* tutorialCame = nullptr)
{
    std::optional<ScreenView> menu = player.look();
    ASSERT_TRUE(menu);
    ASSERT_TRUE(player.tapImage(*menu, "0_MainMenu/play.png"));
    player.advance(1);
    std::optional<ScreenView> next = player.look();
    ASSERT_TRUE(next);
    if (tutorialCame) *tutorialCame = next->scene == "TutorialScene";
    if (next->scene == "TutorialScene") {
        ASSERT_TRUE(player.tapImage(*next, "Tutorial/skip.png"));
    }
    ASSERT_TRUE(player.waitFor("WaitingRoomScene", 3));
    player.advance(1.5);  // the lift doors open
}

// What a whole game has shown so far.
struct Tally {
    std::set<std::string> won, lost;
    int gameOvers = 0;
    int score = 0, lives = 3;  // as the result screens showed them
};

// Plays on from an idle floor of a running game: admits every patient a bed can take, fetches
// their treatments, treats them, winning those of `toWin` and losing those of `toLose` not won or
// lost yet (and losing any other by the exit button), and after a game over starts a new game from the main menu; until
// every treatment of `toWin` is won and every one of `toLose` lost and, with `toTheEnd`, a game over has happened and a
// new game runs.
void playOn(ScriptedPlayer& player, const std::set<std::string>& toWin, const std::set<std::string>& toLose,
            bool toTheEnd, Tally& tally)
{
    TreatmentPlayer treatments(player);
    auto done = [&] {
        for (const std::string& t : toWin)
            if (!tally.won.count(t)) return false;
        for (const std::string& t : toLose)
            if (!tally.lost.count(t)) return false;
        return tally.gameOvers > 0 || !toTheEnd;
    };
    // A treatment still to be won or lost goes first.
    auto wanted = [&](const std::string& t) {
        return (toWin.count(t) && !tally.won.count(t)) || (toLose.count(t) && !tally.lost.count(t));
    };
    auto wardOf = [](int state) { return state == inWard1 ? "Ward 1" : "Ward 2"; };
    for (int step = 0; step < 80 && !done(); ++step) {
        std::optional<ScreenView> view = player.look();
        ASSERT_TRUE(view);
        ASSERT_FALSE(view->inTransition) << view->dump;
        // The patients in beds, those with a treatment still wanted first.
        std::vector<const ScreenView::PatientSeen*> inBeds;
        for (int pass = 0; pass < 2; ++pass)
            for (const auto& p : view->patients)
                if ((p.state == inWard1 || p.state == inWard2) && wanted(p.treatment) == (pass == 0))
                    inBeds.push_back(&p);
        const ScreenView::PatientSeen* ready = nullptr;  // the first in a bed whose treatment is held
        for (const auto* p : inBeds)
            if (!ready && view->inPockets(p->treatment) > 0) ready = p;

        if (view->scene == "WaitingRoomScene") {
            std::vector<std::string> admitted;
            for (const auto& p : view->patients)
                if (p.state == waiting && inBeds.size() + admitted.size() < 6) admitted.push_back(p.imageName);
            if (!ready && admitted.size() < std::min<std::size_t>(3, 6 - inBeds.size())) {
                player.advance(15);  // a few more patients first
                continue;
            }
            ASSERT_TRUE(player.admit(*view, admitted));
            ASSERT_TRUE(player.rideTo(ready ? wardOf(ready->state) : "Lab"));
        } else if (view->scene == "LabScene") {
            std::vector<std::string> pockets = view->pockets;
            for (const auto* p : inBeds) {
                int held = 0, needed = 0;
                for (const std::string& t : pockets) held += t == p->treatment;
                for (const auto* q : inBeds) {
                    needed += q->treatment == p->treatment;
                    if (q == p) break;
                }
                auto freePocket = std::find(pockets.begin(), pockets.end(), std::string());
                if (held >= needed || freePocket == pockets.end()) continue;
                ASSERT_TRUE(player.fetch(*view, p->treatment));
                *freePocket = p->treatment;
            }
            ASSERT_FALSE(inBeds.empty()) << "in the lab with nobody to treat: " << view->dump;
            ASSERT_TRUE(player.rideTo(wardOf(inBeds.front()->state)));
        } else if (view->scene == "Ward1Scene" || view->scene == "Ward2Scene") {
            int here = view->scene == "Ward1Scene" ? inWard1 : inWard2;
            const ScreenView::PatientSeen* patient = nullptr;
            for (const auto* p : inBeds)
                if (!patient && p->state == here && view->inPockets(p->treatment) > 0) patient = p;
            if (!patient || (ready && wanted(ready->treatment) && !wanted(patient->treatment))) {
                ASSERT_TRUE(player.rideTo(ready && ready->state != here ? wardOf(ready->state) : "Lab"));
                continue;
            }
            const std::string treatment = patient->treatment, name = patient->imageName;
            // A treatment the plan does not care about is lost the quickest way, by the exit.
            bool win = wanted(treatment) && toWin.count(treatment);
            ASSERT_TRUE(player.treat(*view, name));
            ASSERT_TRUE(treatments.play(treatment, win, !wanted(treatment))) << treatment << (win ? " won" : " lost");
            (win ? tally.won : tally.lost).insert(treatment);

            // The result screen shows what the treatment did to the score and the lives.
            std::optional<ScreenView> result = player.arrival();
            ASSERT_TRUE(result);
            bool gameOver = !win && tally.lives == 1;
            if (win) ++tally.score;
            if (!win) --tally.lives;
            if (gameOver) tally.score = 0, tally.lives = 3;
            EXPECT_EQ(result->score, tally.score) << treatment << ": " << result->dump;
            EXPECT_EQ(result->lives, tally.lives) << treatment << ": " << result->dump;
            int state = 0;
            for (const auto& p : result->patients)
                if (p.imageName == name) state = p.state;
            if (!gameOver) {
                EXPECT_EQ(state, win ? curedState : lostState) << name << " after " << treatment;
                ASSERT_TRUE(player.waitFor("WaitingRoomScene", 14));
                player.advance(1.5);  // the lift doors open
                continue;
            }
            // The angel floats away, then the game-over panel; its cross leads to the main menu.
            ++tally.gameOvers;
            player.advance(10.5);
            std::optional<ScreenView> panel = player.look();
            ASSERT_TRUE(panel);
            EXPECT_TRUE(panel->shown("Common/game_over_failed.png")) << panel->dump;
            EXPECT_EQ(panel->count(waiting), 1) << "a new game: its first patient has come " << panel->dump;
            EXPECT_EQ(panel->count(1), 5) << "and every other patient is away " << panel->dump;
            ASSERT_TRUE(player.tapImage(*panel, "Common/lift_cross_button.png"));
            ASSERT_TRUE(player.waitFor("MainMenuScene", 3));
            player.advance(0.5);
            bool tutorialCame = true;
            playFromTheMenu(player, &tutorialCame);
            if (testing::Test::HasFatalFailure()) return;
            EXPECT_FALSE(tutorialCame) << "the tutorial comes once a launch";
        } else {
            FAIL() << "a player does not know what to do on " << view->dump;
        }
    }
    ASSERT_TRUE(done()) << "won " << tally.won.size() << ", lost " << tally.lost.size() << ", game overs "
                        << tally.gameOvers;
}

}  // namespace

// A first launch as a new player plays it: the notice, the tutorial's ten steps, then a whole
// game that loses the pill maze, the tummy and the pill throw down to the game over, and a new
// game from the main menu, which opens no tutorial a second time in the same launch.
TEST(WholeGameAutomationTest, AFirstLaunchPlaysTheTutorialThenAGameToItsEndAndANewGame)
{
    ScriptedPlayer player(3);
    acceptTheNotice(player);
    if (HasFatalFailure()) return;
    std::optional<ScreenView> menu = player.look();
    ASSERT_TRUE(menu);
    ASSERT_TRUE(player.tapImage(*menu, "0_MainMenu/play.png"));
    player.advance(1);
    // Ten touches lead through the ten steps, each with its help text; step 4's walk and step 10's
    // flight take their time.
    std::string steps;
    for (int step = 1; step <= 10; ++step)
        steps += std::string("dump\ndump-tree\ntap 200 120\nadvance ") +
                 (step == 3   ? "2.3"
                  : step == 9 ? "2.8"
                              : "0.6") +
                 "\n";
    std::vector<ScreenView> shown = player.watch(steps + "dump\ndump-tree\n");
    ASSERT_EQ(shown.size(), 11u);
    const char* help[] = {"Welcome to our clinic \nThis is waiting area",
                          "Sick patient will be waiting here",
                          "Tap on the patient to diagnose them",
                          nullptr,
                          "Tap on elevator button to go up and down",
                          "This is the ward\nThis is where patients will be treated",
                          "Tap on the patient to treat them",
                          "Do not have required tool in your pocket\nUse elevator to go to lab",
                          "Select required tool",
                          "Have fun treating your patients"};
    for (int step = 0; step < 10; ++step) {
        EXPECT_EQ(shown[step].scene, "TutorialScene") << "step " << step + 1;
        if (help[step]) {
            EXPECT_FALSE(shown[step].labels(help[step]).empty()) << "step " << step + 1;
        }
    }
    EXPECT_EQ(shown[10].scene, "WaitingRoomScene") << "the tenth touch ends the tutorial";
    EXPECT_EQ(shown[10].patients[0].state, waiting) << "the tutorial changed no patient";
    player.add(steps);
    ASSERT_TRUE(player.waitFor("WaitingRoomScene", 1));
    player.advance(1.5);

    Tally tally;
    playOn(player, {}, {"Pill Maze", "Tummy", "Pill Throw"}, true, tally);
    if (HasFatalFailure()) return;
    std::optional<ScreenView> newGame = player.look();
    ASSERT_TRUE(newGame);
    EXPECT_EQ(newGame->scene, "WaitingRoomScene");
    EXPECT_EQ(newGame->lives, tally.lives);
    EXPECT_EQ(newGame->score, tally.score);
}

// Whole games, each from a first launch with the tutorial skipped: one cures three treatments,
// one the other three, and one loses the three treatments the first launch above did not lose,
// down to the game over. The save holds what the last result screen showed.
struct GamePlan {
    const char* name;
    std::uint64_t seed;
    std::set<std::string> toWin, toLose;
    bool toTheEnd;
};

void PrintTo(const GamePlan& plan, std::ostream* out) { *out << plan.name; }

class WholeGamePlanAutomationTest : public testing::TestWithParam<GamePlan> {};

TEST_P(WholeGamePlanAutomationTest, AGameGoesAsPlanned)
{
    const GamePlan& plan = GetParam();
    ScriptedPlayer player(plan.seed);
    acceptTheNotice(player);
    playFromTheMenu(player);
    if (HasFatalFailure()) return;
    Tally tally;
    playOn(player, plan.toWin, plan.toLose, plan.toTheEnd, tally);
    if (HasFatalFailure()) return;
    EXPECT_TRUE(!plan.toTheEnd || tally.gameOvers > 0) << "a game over";
    testsupport::ProgramRun run = player.finish("dump\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    std::vector<ScreenView> dumps = ScriptedPlayer::dumps(run);
    ASSERT_FALSE(dumps.empty());
    EXPECT_EQ(dumps.back().scene, "WaitingRoomScene");
    EXPECT_EQ(dumps.back().score, tally.score);
    EXPECT_EQ(dumps.back().lives, tally.lives);
    const std::string saved = testsupport::readFile(run.dir / "data" / "settings.json");
    for (const auto& [key, value] : {std::pair{"score", tally.score}, std::pair{"lives", tally.lives}})
        EXPECT_TRUE(has(saved, "\"" + std::string(key) + "\": " + std::to_string(value)) ||
                    has(saved, "\"" + std::string(key) + "\":" + std::to_string(value)))
            << key << " " << value << " in " << saved;
}

INSTANTIATE_TEST_SUITE_P(
    Plans, WholeGamePlanAutomationTest,
    testing::Values(
        GamePlan{"CuresTheBonesTheInjectionAndTheEyes", 11, {"Bone Fixing", "Injection", "Eye Drops"}, {}, false},
        GamePlan{"CuresTheMazeTheTummyAndThePillThrow", 3, {"Pill Maze", "Tummy", "Pill Throw"}, {}, false},
        GamePlan{
            "LosesTheBonesTheInjectionAndTheEyesToTheEnd", 11, {}, {"Bone Fixing", "Injection", "Eye Drops"}, true}),
    [](const testing::TestParamInfo<GamePlan>& info) { return std::string(info.param.name); });

// Every ride between two of the four floors, twelve in all, in one tour: each shows the floor it
// went to, with the number of lift-moving sounds of the floors it passed.
TEST(WholeGameAutomationTest, TheLiftRidesBetweenEveryTwoFloors)
{
    ScriptedPlayer player(3);
    acceptTheNotice(player);
    playFromTheMenu(player);
    if (HasFatalFailure()) return;
    const std::vector<std::pair<std::string, std::string>> tour = {
        {"Ward 1", "Ward1Scene"}, {"Waiting Room", "WaitingRoomScene"},
        {"Ward 2", "Ward2Scene"}, {"Waiting Room", "WaitingRoomScene"},
        {"Lab", "LabScene"},      {"Ward 1", "Ward1Scene"},
        {"Ward 2", "Ward2Scene"}, {"Ward 1", "Ward1Scene"},
        {"Lab", "LabScene"},      {"Ward 2", "Ward2Scene"},
        {"Lab", "LabScene"},      {"Waiting Room", "WaitingRoomScene"}};
    const std::vector<int> passed = {1, 1, 2, 2, 3, 2, 1, 1, 2, 1, 1, 3};
    std::set<std::pair<std::string, std::string>> rides;
    std::string from = "Waiting Room";
    for (const auto& [floor, scene] : tour) {
        player.add("dump\n");  // the sounds so far go into this dump, not the next one
        ASSERT_TRUE(player.rideTo(floor)) << "to " << floor;
        player.add("dump\n");
        rides.insert({from, floor});
        from = floor;
    }
    EXPECT_EQ(rides.size(), 12u) << "every ordered pair of floors";

    testsupport::ProgramRun run = player.finish();
    ASSERT_EQ(run.status, 0) << run.errors;
    std::vector<ScreenView> dumps = ScriptedPlayer::dumps(run);
    ASSERT_EQ(dumps.size(), 2 * tour.size());
    for (std::size_t i = 0; i < tour.size(); ++i) {
        const ScreenView& arrived = dumps[2 * i + 1];
        EXPECT_EQ(arrived.scene, tour[i].second) << "ride " << i;
        EXPECT_FALSE(arrived.inTransition) << "the lift changes floors without a fade";
        EXPECT_EQ(arrived.currentFloor, tour[i].first);
        int moving = 0;
        for (const std::string& sound : arrived.effects) moving += sound == "Sounds/lift_moving.wav";
        EXPECT_EQ(moving, passed[i]) << "ride " << i << " to " << tour[i].first;
        EXPECT_EQ(arrived.effects.front(), "Sounds/popup_sound.wav") << arrived.dump;
    }
}

// A launch that cures one patient, loses another and leaves the game by the back key in the
// middle of a third treatment's mini-game; the next launch goes on with that score and those lives.
TEST(WholeGameAutomationTest, TheBackKeyInAMiniGameSavesAndTheNextLaunchGoesOnWithTheScoreAndLives)
{
    ScriptedPlayer first(5);
    acceptTheNotice(first);
    playFromTheMenu(first);
    if (HasFatalFailure()) return;
    first.advance(31);  // three patients have come
    std::optional<ScreenView> room = first.look();
    ASSERT_TRUE(room);
    std::vector<std::string> names;
    for (const auto& p : room->patients)
        if (p.state == waiting) names.push_back(p.imageName);
    ASSERT_EQ(names.size(), 3u) << room->dump;
    ASSERT_TRUE(first.admit(*room, names));
    ASSERT_TRUE(first.rideTo("Lab"));
    std::optional<ScreenView> lab = first.look();
    ASSERT_TRUE(lab);
    std::vector<std::string> needs;
    for (const std::string& name : names)
        for (const auto& p : lab->patients)
            if (p.imageName == name) {
                ASSERT_EQ(p.state, inWard1) << lab->dump;
                needs.push_back(p.treatment);
            }
    for (const std::string& t : needs) ASSERT_TRUE(first.fetch(*lab, t));

    TreatmentPlayer treatments(first);
    for (std::size_t i = 0; i < 3; ++i) {
        ASSERT_TRUE(first.rideTo("Ward 1"));
        std::optional<ScreenView> ward = first.look();
        ASSERT_TRUE(ward);
        ASSERT_TRUE(first.treat(*ward, names[i]));
        if (i == 2) break;
        ASSERT_TRUE(treatments.play(needs[i], i == 0, true)) << needs[i];
        ASSERT_TRUE(first.waitFor("WaitingRoomScene", 14));
        first.advance(1.5);
    }
    // Into the third mini-game, and out of the program by the back key.
    first.add("tap 640 384\nadvance 3\ndump\nkey back\n");
    testsupport::ProgramRun left = first.finish();
    ASSERT_EQ(left.status, 0) << left.errors;
    std::vector<ScreenView> dumps = ScriptedPlayer::dumps(left);
    ASSERT_FALSE(dumps.empty());
    EXPECT_NE(dumps.back().scene, "MiniTutorialScene") << dumps.back().dump;
    EXPECT_EQ(dumps.back().count(5), 1) << "a patient in treatment: " << dumps.back().dump;
    const fs::path save = left.dir / "data";
    const std::string saved = testsupport::readFile(save / "settings.json");
    EXPECT_TRUE(has(saved, "\"score\": 1") || has(saved, "\"score\":1")) << saved;
    EXPECT_TRUE(has(saved, "\"lives\": 2") || has(saved, "\"lives\":2")) << saved;

    // The next launch: no notice, the tutorial again (it comes once a launch), the same score and
    // lives in the waiting room's HUD, and a new day of patients.
    ScriptedPlayer next(5, save);
    next.advance(1);
    std::optional<ScreenView> menu = next.look();
    ASSERT_TRUE(menu);
    EXPECT_FALSE(menu->shown("TolmoParentalControls/ppx_accept.png")) << "the notice was accepted before";
    bool tutorialCame = false;
    playFromTheMenu(next, &tutorialCame);
    if (HasFatalFailure()) return;
    EXPECT_TRUE(tutorialCame) << "the tutorial comes on the first Play of every launch";
    std::optional<ScreenView> again = next.look();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->score, 1);
    EXPECT_EQ(again->lives, 2);
    EXPECT_FALSE(again->labels("Lives Saved: 1").empty()) << "the HUD shows the score";
    EXPECT_EQ(again->count(waiting), 1) << again->dump;
    EXPECT_EQ(again->count(5), 0) << "nobody is left in treatment: " << again->dump;
}
