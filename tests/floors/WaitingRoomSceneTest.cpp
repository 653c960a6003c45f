/*
 * Checks how the waiting room seats waiting patients and admits a touched one to a ward. A test
 * first sets the patients' states in the shared game manager, then builds the scene, which reads
 * them to fill its seats; so the states must be in place before the room is built. From there a
 * test touches a patient, advances the clock in measured steps and compares the seats, the nurse,
 * the sounds and the patient's state. An admission takes 5 s: 2 s of walking to the patient, 1 s
 * of looking and 2 s in which the patient goes to the lift and the nurse goes home.
 */
#include "floors/WaitingRoomScene.h"
#include "FloorFixture.h"
#include "floors/HelpLayer.h"
#include "state/Patient.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Compared with a node's whole text, so wording, capitals and line break must equal what the room
// shows.
constexpr const char* fullWardsHelp = "All Beds are full\nGo To Ward to Recover Patients";

class WaitingRoomSceneTest : public FloorFixture {
protected:
    /// Patient i gets `states[i]` and a treatment; the others go away.
    void setStates(const std::vector<PatientState>& states)
    {
        auto& patients = game().patients;
        // The list only grows here, never shrinks; surplus patients stay in it and are set Away
        // below, so indices into the game's list remain valid.
        while (patients.size() < states.size())
            patients.push_back(Patient::create("Patient", "patient_1", {0.5f, 0.5f}));
        for (std::size_t i = 0; i < patients.size(); ++i) {
            patients[i]->state = i < states.size() ? states[i] : PatientState::Away;
            // Treatments are shared out in turn and wrap round, so more patients than treatments
            // still give each one a treatment. The admission needs it for the illness bubble.
            patients[i]->treatment = game().treatments[i % game().treatments.size()].get();
        }
    }
    /// Builds the room and waits until the lift's doors are open and the patients popped in.
    WaitingRoomScene& buildRoom()
    {
        // Lets a test build a room a second time. The `room` pointer then moves to the new scene,
        // so references from an earlier call must not be used any more.
        director().reset();
        run(WaitingRoomScene::scene());
        room = screenAs<WaitingRoomScene>();
        EXPECT_TRUE(room);
        advance(1.6);
        return *room;
    }
    // Null when the seat is free.
    Patient* seated(std::size_t seat) const { return room->seats[seat]->patient; }
    // Needs an occupied seat, as it reads the position from the patient's sprite.
    void tapSeat(std::size_t seat) { tapNode(*room->seats[seat]->waitingSprite); }
    int helpBars(const std::string& text)
    {
        return static_cast<int>(
            findAll(room->background.get(), [&](engine::Node& n) { return n.hasText() && n.text() == text; }).size());
    }
    // Counts the effects whose file name starts with the child folder, whichever one was played.
    // Tests compare the count before and after a step.
    int childSounds()
    {
        const auto& effects = audio().effects();
        return static_cast<int>(std::count_if(effects.begin(), effects.end(),
                                              [](const auto& e) { return e.file.rfind("Sounds/Child/", 0) == 0; }));
    }
    // Not the plain opposite of touchesOff(): with only some of the three switched, both return
    // false. Each thus proves that room, lift and pockets change together.
    bool touchesOn() const
    {
        return room->isTouchEnabled() && room->liftLayer->isTouchEnabled() && room->hudLayer->pocketMenu->isEnabled();
    }
    bool touchesOff() const
    {
        return !room->isTouchEnabled() && !room->liftLayer->isTouchEnabled() &&
               !room->hudLayer->pocketMenu->isEnabled();
    }

    WaitingRoomScene* room = nullptr;
};

TEST_F(WaitingRoomSceneTest, SeatsFollowTheTableAndWaitingPatientsSitFromSeatZeroInListOrder)
{
    using S = PatientState;
    // Patients 1, 3 and 5 wait, so they take seats 0, 1 and 2, and seats 3 to 5 stay empty.
    setStates({S::InWard1, S::Waiting, S::Away, S::Waiting, S::Cured, S::Waiting});
    WaitingRoomScene& r = buildRoom();
    ASSERT_EQ(r.seats.size(), 6u);
    engine::Size size = r.backgroundSize;
    for (std::size_t i = 0; i < 6; ++i) {
        const auto& spot = WaitingRoomScene::seatSpots[i];
        ASSERT_TRUE(r.seats[i]->seat);
        EXPECT_EQ(r.seats[i]->seat->position(), engine::Vec2(spot.x * size.width, spot.y * size.height)) << i;
        EXPECT_EQ(r.seats[i]->seat->zOrder(), spot.zOrder) << i;
        EXPECT_EQ(r.seats[i]->seat->parent(), r.background.get());
    }
    EXPECT_EQ(seated(0), game().patients[1].get());
    EXPECT_EQ(seated(1), game().patients[3].get());
    EXPECT_EQ(seated(2), game().patients[5].get());
    for (std::size_t i = 3; i < 6; ++i) EXPECT_FALSE(seated(i) || r.seats[i]->waitingSprite) << i;
    EXPECT_EQ(r.seats[1]->waitingSprite->imagePath(), game().patients[3]->getWaitingImageName());
    EXPECT_EQ(r.seats[1]->waitingSprite->parent(), r.background.get());
    EXPECT_TRUE(findImage(r.background.get(), "1_WaitingRoom/text_bg.png"));

    // Built again after patient 1 went to a ward, the others move up a seat.
    game().patients[1]->state = S::InWard1;
    // Patient 2 comes before 3 and 5 in the list, so he gets seat 0 while they keep seats 1 and 2.
    game().patients[2]->state = S::Waiting;
    WaitingRoomScene& again = buildRoom();
    EXPECT_EQ(again.seats[0]->patient, game().patients[2].get());
    EXPECT_EQ(again.seats[1]->patient, game().patients[3].get());
    EXPECT_EQ(again.seats[2]->patient, game().patients[5].get());
}

// The touched patient goes to Ward 1 while it has a free bed, else to Ward 2; patients in
// treatment, lost or cured hold no bed.
TEST_F(WaitingRoomSceneTest, AnAdmissionTakesTheFirstWardWithAFreeBed)
{
    using S = PatientState;
    struct Case {
        const char* name;
        std::vector<PatientState> others;
        PatientState ward;
        const char* sign;
    };
    // A ward holds three beds: the third row fills Ward 1 and moves the patient on, while the
    // fourth still leaves one bed in Ward 2.
    const Case cases[] = {
        {"empty wards", {}, S::InWard1, "1_WaitingRoom/ward_1_text.png"},
        {"two in ward 1", {S::InWard1, S::InWard1, S::InWard2}, S::InWard1, "1_WaitingRoom/ward_1_text.png"},
        {"ward 1 full", {S::InWard1, S::InWard1, S::InWard1}, S::InWard2, "1_WaitingRoom/ward_2_text.png"},
        {"ward 1 full, two in ward 2",
         {S::InWard1, S::InWard2, S::InWard1, S::InWard2, S::InWard1},
         S::InWard2,
         "1_WaitingRoom/ward_2_text.png"},
        {"treated, lost and cured hold no bed",
         {S::InWard1, S::InWard1, S::InTreatment, S::Lost, S::Cured},
         S::InWard1,
         "1_WaitingRoom/ward_1_text.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<PatientState> states = c.others;
        states.push_back(S::Waiting);
        setStates(states);
        // The waiting patient is added after the others, so his index equals their number.
        Patient* patient = game().patients[c.others.size()].get();
        WaitingRoomScene& r = buildRoom();
        ASSERT_EQ(seated(0), patient);
        tapSeat(0);
        EXPECT_EQ(r.selectedSeat, 0);
        EXPECT_EQ(r.targetWard, static_cast<int>(c.ward));
        advance(5.05);
        EXPECT_EQ(patient->state, c.ward);
        engine::Node* sign = findImage(r.background.get(), c.sign);
        ASSERT_TRUE(sign);
        EXPECT_EQ(sign->zOrder(), WaitingRoomScene::wardSignZOrder);
    }
}

TEST_F(WaitingRoomSceneTest, AnAdmissionWalksLooksSendsThePatientToTheLiftAndFreesTheSeat)
{
    using S = PatientState;
    setStates({S::Waiting, S::Waiting, S::Waiting, S::Waiting});
    WaitingRoomScene& r = buildRoom();
    Patient* patient = seated(3);
    // An owning reference keeps the sprite alive after the seat lets go of it, so its missing
    // parent can be checked at the end.
    engine::Ref<engine::Sprite> sprite = r.seats[3]->waitingSprite;
    engine::Vec2 home = r.nurseBody->position();
    int childSoundsBefore = childSounds();
    int sparkleSounds = effectCount("Sounds/sparkle_short.wav");

    tapSeat(3);
    EXPECT_TRUE(touchesOff()) << "touches, lift and HUD go off at the touch";
    EXPECT_EQ(r.nurseBody->position(), home) << "the nurse is built again where she stood";
    EXPECT_EQ(r.nurseBody->zOrder(), 13) << "in front of the front row's patient";
    engine::Size nurse = r.nurseBody->contentSize();
    engine::Vec2 target(sprite->position().x - nurse.width * 0.4f, sprite->position().y + nurse.height * 0.16f);

    // Seat 0 is occupied too, so this touch would start an admission if touches were still on.
    tapSeat(0);
    EXPECT_EQ(r.selectedSeat, 3) << "a second touch during the admission does nothing";
    advance(2.02);
    EXPECT_EQ(r.nurseBody->position(), target);
    std::string disease = patient->treatment->getDiseaseImageName();
    EXPECT_TRUE(findImage(sprite.get(), disease)) << "the illness bubble pops up on arrival";
    // 2.99 s after the touch, just before the look ends; the next step passes 3 s and brings the
    // child's sound.
    advance(0.97);
    EXPECT_EQ(sprite->position(), r.seats[3]->waitingSprite->position()) << "the patient waits during the look";
    EXPECT_EQ(childSounds(), childSoundsBefore);
    advance(0.05);
    EXPECT_EQ(childSounds(), childSoundsBefore + 1);
    EXPECT_EQ(r.nurseBody->scaleX(), -1.0f) << "she walks home while the patient walks to the lift";
    EXPECT_TRUE(touchesOff());
    // 4.94 s after the touch: the state must not change before the patient reaches the lift at 5
    // s.
    advance(1.9);
    EXPECT_EQ(patient->state, S::Waiting);
    advance(0.1);
    engine::Size size = r.backgroundSize;
    EXPECT_EQ(r.nurseBody->position(), home);
    EXPECT_EQ(patient->state, S::InWard1);
    EXPECT_FALSE(r.seats[3]->patient || r.seats[3]->waitingSprite) << "the seat is free";
    EXPECT_EQ(sprite->parent(), nullptr);
    EXPECT_EQ(r.selectedSeat, -1);
    EXPECT_TRUE(touchesOn());
    EXPECT_EQ(effectCount("Sounds/sparkle_short.wav"), sparkleSounds + 1);

    // Held by reference, since the sign leaves the background before its parent is checked.
    engine::Ref<engine::Node> sign(findImage(r.background.get(), "1_WaitingRoom/ward_1_text.png"));
    ASSERT_TRUE(sign);
    EXPECT_EQ(sign->position(), engine::Vec2(0.43f * size.width, 0.87f * size.height));
    ASSERT_EQ(sign->children().size(), 1u);
    EXPECT_EQ(sign->children().front()->position(),
              engine::Vec2(sign->contentSize().width, sign->contentSize().height * 0.5f));
    advance(1.45);
    EXPECT_FLOAT_EQ(sign->scale(), 1.0f);
    EXPECT_EQ(sign->opacity(), 255) << "the sign stays 1.5 s before it fades";
    advance(1.55);
    EXPECT_EQ(sign->parent(), nullptr) << "and is gone 3 s after the admission";
}

TEST_F(WaitingRoomSceneTest, WithBothWardsFullATouchOnlyShowsTheHelpBar)
{
    using S = PatientState;
    // Three patients in each ward take all six beds; the seventh is the only one waiting and sits
    // in seat 0.
    setStates({S::InWard1, S::InWard2, S::InWard1, S::InWard2, S::InWard1, S::InWard2, S::Waiting});
    WaitingRoomScene& r = buildRoom();
    ASSERT_EQ(seated(0), game().patients[6].get());
    engine::Vec2 home = r.nurseBody->position();

    tapSeat(0);
    EXPECT_EQ(helpBars(fullWardsHelp), 1);
    EXPECT_EQ(r.targetWard, -1);
    EXPECT_EQ(r.selectedSeat, -1);
    EXPECT_TRUE(touchesOn()) << "touches stay on";
    advance(3.0);
    EXPECT_EQ(r.nurseBody->position(), home) << "the nurse does not move";
    EXPECT_EQ(r.nurseBody->numberOfRunningActions(), 0);
    EXPECT_EQ(game().patients[6]->state, S::Waiting);
    EXPECT_EQ(seated(0), game().patients[6].get());
    tapSeat(0);
    // The first bar still hangs on the background 3 s later, so the second touch makes two.
    EXPECT_EQ(helpBars(fullWardsHelp), 2) << "each touch says it again";
}

TEST_F(WaitingRoomSceneTest, APatientWhoArrivesDuringAnAdmissionIsSeatedAtOnce)
{
    using S = PatientState;
    setStates({S::Waiting, S::Waiting, S::Away});
    WaitingRoomScene& r = buildRoom();
    tapSeat(0);
    // Between 3 s and 5 s the patient is walking to the lift, and his seat is not yet released.
    advance(3.5);
    ASSERT_EQ(r.selectedSeat, 0);
    EXPECT_TRUE(r.seats[0]->waitingSprite) << "the admitted patient is still on the way";

    // Brings in the arrival by hand instead of waiting for the game's timer.
    game().updatePatients(0);
    EXPECT_EQ(game().patients[2]->state, S::Waiting);
    EXPECT_EQ(seated(2), game().patients[2].get()) << "seat 0 is still taken, seat 1 too";
    ASSERT_TRUE(r.seats[2]->waitingSprite);
    EXPECT_EQ(r.seats[2]->waitingSprite->parent(), r.background.get());

    advance(1.6);
    EXPECT_EQ(game().patients[0]->state, S::InWard1);
    // Made Away so that he can be the next to arrive. Seats 1 and 2 are still taken, and seat 0
    // came free at 5 s.
    game().patients[3]->state = S::Away;
    game().updatePatients(0);
    EXPECT_EQ(seated(0), game().patients[3].get()) << "the freed seat 0 is the lowest free one";
}

TEST_F(WaitingRoomSceneTest, ATouchBesideThePatientsOrBeforeTheDoorsOpenDoesNothing)
{
    using S = PatientState;
    setStates({S::Waiting});
    // Built by hand because buildRoom() would wait until touches are on; 0.6 s and then 1.0 s add
    // up to its 1.6 s.
    director().reset();
    run(WaitingRoomScene::scene());
    room = screenAs<WaitingRoomScene>();
    ASSERT_TRUE(room);
    advance(0.6);
    tapSeat(0);
    EXPECT_EQ(room->selectedSeat, -1) << "touches are off until the lift's doors are open";
    advance(1.0);
    tap(5, 5);
    EXPECT_EQ(room->selectedSeat, -1);
    EXPECT_TRUE(touchesOn());
}

}  // namespace
