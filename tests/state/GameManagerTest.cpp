/*
 * Tests the game state shared by the screens: its creation from the settings store, the arrival of
 * patients, reset and saving. The first call to sharedGameManager builds the instance, so a test
 * that needs saved values writes them to the store beforehand. Arrivals come from a 15-second
 * timer on game time, which tests drive with advance, or from calling updatePatients directly for
 * a single step. Patients point at treatments, and the player at a floor, inside the manager's own
 * lists, so identity is checked by address.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "StateFixture.h"

namespace {

class GameManagerTest : public StateFixture {
protected:
    // The states in table order, so that one comparison covers the whole hospital, including
    // patients who should not have changed.
    std::vector<PatientState> states(const GameManager& gm) const
    {
        std::vector<PatientState> out;
        for (const auto& p : gm.patients) out.push_back(p->state);
        return out;
    }

    int waiting(const GameManager& gm) const
    {
        return static_cast<int>(std::count_if(gm.patients.begin(), gm.patients.end(),
                                              [](const auto& p) { return p->state == PatientState::Waiting; }));
    }

    // Compares addresses, not contents: a patient holds a plain pointer, which must lead to a
    // record that the manager keeps alive. An equal copy from another list would not count, and
    // null gives false.
    bool ownsTreatment(const GameManager& gm, const Treatment* t) const
    {
        return std::any_of(gm.treatments.begin(), gm.treatments.end(), [&](const auto& own) { return own.get() == t; });
    }
};

// Stands in for the waiting-room screen: remembers whom it was asked to seat.
struct RecordingWaitingRoom : WaitingRoom {
    // Patient indexes in the order of the calls, so both a wrong patient and a repeated call would
    // show.
    std::vector<int> seated;
    void addWaitingPatient(int patientIndex) override { seated.push_back(patientIndex); }
};

constexpr auto Away = PatientState::Away;
constexpr auto Waiting = PatientState::Waiting;

}  // namespace

TEST_F(GameManagerTest, FreshInstallStartsAGameWithThreeLivesAndOneWaitingPatient)
{
    // Must come before sharedGameManager, which creates the instance; existingInstance only looks.
    EXPECT_EQ(GameManager::existingInstance(), nullptr);
    GameManager& gm = GameManager::sharedGameManager();
    EXPECT_EQ(&GameManager::sharedGameManager(), &gm);
    EXPECT_EQ(GameManager::existingInstance(), &gm);

    ASSERT_EQ(gm.patients.size(), 6u);
    ASSERT_EQ(gm.treatments.size(), 6u);
    EXPECT_EQ(gm.nursePockets.size(), 5u);
    EXPECT_EQ(gm.floors.size(), 4u);
    EXPECT_EQ(gm.mazes.size(), 3u);
    EXPECT_EQ(gm.eyeDrops.size(), 6u);
    EXPECT_EQ(gm.bandages.size(), 9u);
    EXPECT_EQ(gm.injections.size(), 6u);

    EXPECT_EQ(gm.patients[0]->imageName, "patient_1");
    EXPECT_EQ(states(gm), (std::vector{Waiting, Away, Away, Away, Away, Away}));
    EXPECT_TRUE(ownsTreatment(gm, gm.patients[0]->treatment));
    for (std::size_t i = 1; i < gm.patients.size(); ++i) EXPECT_EQ(gm.patients[i]->treatment, nullptr);

    ASSERT_TRUE(gm.player);
    EXPECT_EQ(gm.player->score, 0);
    EXPECT_EQ(gm.player->lives, 3);
    EXPECT_TRUE(gm.player->isNewUser);
    EXPECT_FALSE(gm.player->tutorialShown);
    ASSERT_NE(gm.player->currentFloor, nullptr);
    // The player points at the manager's own floor record, not at a copy with the same name.
    EXPECT_EQ(gm.player->currentFloor, gm.floors[0].get());
    EXPECT_EQ(gm.player->currentFloor->name, "Waiting Room");

    // The test has not called saveGameState, so creation itself wrote these values. The default of
    // -1 tells a missing key from a saved 0.
    EXPECT_TRUE(store().boolForKey("isNewUser"));
    EXPECT_EQ(store().intForKey("score", -1), 0);
    EXPECT_EQ(store().intForKey("lives", -1), 3);

    EXPECT_EQ(gm.waitingRoomScene, nullptr);
    EXPECT_EQ(gm.grpServer, nullptr);
    EXPECT_EQ(gm.publisherId, 1);
    EXPECT_EQ(gm.crossPromoOrientation, 2);
    EXPECT_EQ(gm.crossPromoBannerEdge, 2);
    EXPECT_TRUE(gm.sdkInitPending);
}

TEST_F(GameManagerTest, SecondLaunchKeepsTheSavedGameAndSeatsTheFirstPatientAgain)
{
    // Written before the manager exists, since it reads the store when it is created. With
    // isNewUser already present, the saved 4 and 2 must win over the starting values of 0 and 3.
    store().setBoolForKey("isNewUser", true);
    store().setIntForKey("score", 4);
    store().setIntForKey("lives", 2);

    GameManager& gm = GameManager::sharedGameManager();
    EXPECT_EQ(gm.player->score, 4);
    EXPECT_EQ(gm.player->lives, 2);
    EXPECT_TRUE(gm.player->isNewUser);
    EXPECT_EQ(states(gm), (std::vector{Waiting, Away, Away, Away, Away, Away}));
    // Nothing to set up on a second launch: the saved lives stay as they were.
    EXPECT_EQ(store().intForKey("lives"), 2);
}

TEST_F(GameManagerTest, FirstRunSetUpHappensOnceAcrossLaunches)
{
    GameManager& first = GameManager::sharedGameManager();
    first.player->score = 2;
    first.player->lives = 1;
    first.saveGameState();

    // Lives of 1 rather than 3 after the relaunch show that the first-run set-up did not overwrite
    // the save.
    GameManager& second = relaunch();
    EXPECT_EQ(second.player->score, 2);
    EXPECT_EQ(second.player->lives, 1);
    EXPECT_FALSE(second.player->tutorialShown);
}

// With the game's six patients, arrivals stop because nobody is left away; the cap of six
// waiting is shown below with a longer table.
TEST_F(GameManagerTest, PatientsArriveOneEveryFifteenSecondsUntilNoneIsAway)
{
    GameManager& gm = GameManager::sharedGameManager();
    EXPECT_EQ(waiting(gm), 1);
    // Steps to just before 15 s and then onto it, so a timer that fires early is caught as well as
    // one that fires late.
    advance(14.9);
    EXPECT_EQ(waiting(gm), 1);
    advance(0.1);
    EXPECT_EQ(waiting(gm), 2);
    EXPECT_EQ(gm.patients[1]->state, Waiting);
    // The second patient came at 15 s, so the third to sixth follow at 30, 45, 60 and 75 s.
    for (int expected = 3; expected <= 6; ++expected) {
        advance(15);
        EXPECT_EQ(waiting(gm), expected) << "at " << director().totalTime() << " s";
    }
    for (const auto& p : gm.patients) EXPECT_TRUE(ownsTreatment(gm, p->treatment));

    std::vector<Treatment*> assigned;
    for (const auto& p : gm.patients) assigned.push_back(p->treatment);
    // Four more timer periods with nobody away. They must not draw new treatments for patients who
    // are already waiting.
    advance(60);
    EXPECT_EQ(waiting(gm), 6);
    for (std::size_t i = 0; i < gm.patients.size(); ++i) EXPECT_EQ(gm.patients[i]->treatment, assigned[i]);
}

TEST_F(GameManagerTest, NoMoreThanSixPatientsWaitEvenWithMoreAway)
{
    GameManager& gm = GameManager::sharedGameManager();
    for (int i = 0; i < 3; ++i) gm.patients.push_back(Patient::create("Patient", "patient_extra", {0, 0}));
    ASSERT_EQ(gm.patients.size(), 9u);
    // Five wait and four are away, so exactly one more fits under the cap.
    for (int i = 0; i < 5; ++i) gm.patients[i]->state = Waiting;
    for (std::size_t i = 5; i < gm.patients.size(); ++i) gm.patients[i]->state = Away;

    gm.updatePatients(0);
    EXPECT_EQ(waiting(gm), 6);
    EXPECT_EQ(gm.patients[5]->state, Waiting);
    // The cap is already reached, so neither this step nor the four timer periods after it may
    // seat patients 6 to 8.
    gm.updatePatients(0);
    advance(60);
    EXPECT_EQ(waiting(gm), 6) << "three are still away";
    EXPECT_EQ(gm.patients[6]->state, Away);

    // One seen by the doctor makes room for the next one away.
    gm.patients[0]->state = PatientState::InWard1;
    // Patient 0 has left the waiting state, so five wait and one place is free; patient 6 is the
    // first one away.
    gm.updatePatients(0);
    EXPECT_EQ(waiting(gm), 6);
    EXPECT_EQ(gm.patients[6]->state, Waiting);
}

TEST_F(GameManagerTest, ArrivalTakesTheFirstAwayPatientAndStopsWhenNoneIsLeft)
{
    GameManager& gm = GameManager::sharedGameManager();
    // Patient 4 is in a ward and patient 5 is still away, so the search has to pass over an
    // occupied entry to find the next arrival.
    for (int i = 0; i < 4; ++i) gm.patients[i]->state = Waiting;
    gm.patients[4]->state = PatientState::InWard1;

    gm.updatePatients(0);
    EXPECT_EQ(states(gm), (std::vector{Waiting, Waiting, Waiting, Waiting, PatientState::InWard1, Waiting}));
    EXPECT_TRUE(ownsTreatment(gm, gm.patients[5]->treatment));

    gm.updatePatients(0);
    EXPECT_EQ(states(gm), (std::vector{Waiting, Waiting, Waiting, Waiting, PatientState::InWard1, Waiting}));

    // A patient sent home comes back at the next step, in table order.
    gm.patients[2]->state = Away;
    gm.patients[1]->state = PatientState::Cured;
    // Patient 1 comes earlier in the table but is Cured, not Away, so patient 2 is chosen.
    gm.updatePatients(0);
    EXPECT_EQ(gm.patients[2]->state, Waiting);
    EXPECT_EQ(gm.patients[1]->state, PatientState::Cured);
}

TEST_F(GameManagerTest, ArrivalSeatsThePatientOnlyWhileTheWaitingRoomIsShown)
{
    GameManager& gm = GameManager::sharedGameManager();
    // No screen is registered yet: the patient still changes state, and just the call to the
    // waiting room is left out.
    advance(15);
    EXPECT_EQ(gm.patients[1]->state, Waiting);

    RecordingWaitingRoom room;
    gm.waitingRoomScene = &room;
    advance(15);
    // The index counts from 0. Patient 1 arrived before the screen was registered and is not
    // reported afterwards, so the first one seated is 2.
    EXPECT_EQ(room.seated, std::vector<int>{2});
    advance(15);
    EXPECT_EQ(room.seated, (std::vector<int>{2, 3}));

    gm.waitingRoomScene = nullptr;
    advance(15);
    EXPECT_EQ(gm.patients[4]->state, Waiting);
    EXPECT_EQ(room.seated, (std::vector<int>{2, 3}));

    // No arrival, no call.
    for (auto& p : gm.patients) p->state = PatientState::InWard2;
    gm.waitingRoomScene = &room;
    // The timer comes due, but nobody is Away, so the screen must not be called.
    advance(15);
    EXPECT_EQ(room.seated.size(), 2u);
    // The manager holds a plain pointer and room is a local, so the pointer is cleared before room
    // is destroyed.
    gm.waitingRoomScene = nullptr;
}

TEST_F(GameManagerTest, ResetGameClearsTheHospitalAndRestartsTheTimer)
{
    GameManager& gm = GameManager::sharedGameManager();
    // Puts the first timer 10 s into its period. If it survived the reset, it would fire 5 s later
    // and spoil the count checked at 14.9 s.
    advance(10);
    gm.patients[0]->state = PatientState::Lost;
    gm.patients[3]->state = PatientState::InWard2;
    gm.patients[3]->treatment = gm.treatments[2].get();
    gm.nursePockets[1]->fill(*gm.treatments[4]);
    gm.player->lives = 0;
    gm.player->score = 9;
    gm.player->currentFloor = gm.floors[3].get();

    gm.resetGame();
    EXPECT_EQ(states(gm), (std::vector{Waiting, Away, Away, Away, Away, Away}));
    EXPECT_EQ(gm.patients[3]->treatment, nullptr);
    for (const auto& pocket : gm.nursePockets) {
        EXPECT_TRUE(pocket->isEmpty);
        EXPECT_EQ(pocket->treatment, nullptr);
    }
    EXPECT_EQ(gm.player->lives, 3);
    EXPECT_EQ(gm.player->score, 0);
    EXPECT_EQ(gm.player->currentFloor, gm.floors[0].get());
    // The caller saves: the store still has what was saved before.
    EXPECT_EQ(store().intForKey("lives"), 3);
    EXPECT_EQ(store().intForKey("score"), 0);

    // The old timer (due at 15 s) is gone; the new one fires 15 s after the reset.
    advance(14.9);
    EXPECT_EQ(waiting(gm), 1);
    advance(0.1);
    EXPECT_EQ(waiting(gm), 2);
    advance(15);
    EXPECT_EQ(waiting(gm), 3);
}

TEST_F(GameManagerTest, ArrivalsStandStillWhileTheEngineIsPaused)
{
    GameManager& gm = GameManager::sharedGameManager();
    advance(10);
    director().pause();
    for (int i = 0; i < 30 * 60; ++i) frame();  // game time stands still too, so count frames
    EXPECT_EQ(waiting(gm), 1);
    director().resume();
    // 10 s before the pause and 5 s after it make up the full period, so the timer keeps its
    // progress over the pause.
    advance(5);
    EXPECT_EQ(waiting(gm), 2);
}

TEST_F(GameManagerTest, EveryTreatmentCanBeDrawn)
{
    GameManager& gm = GameManager::sharedGameManager();
    // Holds addresses, so the final count relies on resetGame keeping the same treatment records.
    std::set<const Treatment*> drawn;
    // With an even draw from six, the chance that 200 draws miss one is about 6 * (5/6)^200, less
    // than one in 10^14, so a failure means a treatment that cannot be drawn.
    for (int i = 0; i < 200; ++i) {
        gm.resetGame();
        ASSERT_TRUE(ownsTreatment(gm, gm.patients[0]->treatment));
        drawn.insert(gm.patients[0]->treatment);
    }
    EXPECT_EQ(drawn.size(), gm.treatments.size());
}

TEST_F(GameManagerTest, DroppedInstanceLeavesNoTimerBehind)
{
    GameManager::sharedGameManager();
    GameManager::resetForTests();
    EXPECT_EQ(GameManager::existingInstance(), nullptr);
    // 31 s spans two timer periods, so a leftover timer would have come due.
    advance(31);  // a timer left behind would call into the freed manager here
    EXPECT_EQ(GameManager::existingInstance(), nullptr);
}

TEST_F(GameManagerTest, AdjustedPointsScaleWithTheWindow)
{
    director().setFrameSize({1280, 768});
    // Widths scale by window width / 768 and heights by window height / 1024: 100 * 1280 / 768 =
    // 166.67 and 50 * 768 / 1024 = 37.5. A window of 768 x 1024 therefore leaves both unchanged.
    EXPECT_NEAR(GameManager::getWidthAdjustedPoint(100), 166.67f, 0.01f);
    EXPECT_FLOAT_EQ(GameManager::getHeightAdjustedPoint(50), 37.5f);
    director().setFrameSize({768, 1024});
    EXPECT_FLOAT_EQ(GameManager::getWidthAdjustedPoint(100), 100);
    EXPECT_FLOAT_EQ(GameManager::getHeightAdjustedPoint(50), 50);
}
