/*
 * Checks the floor screens: the nurse's walk with its leg swing and footsteps, the way from a
 * treatment to its mini game, the building of the floors, and the patients in beds and seats. A
 * test puts a screen up with run, calls its methods, moves time on with advance, and then reads
 * nodes, sound counts or log lines. Tests that go through several screens in a loop reset the
 * director before building the next one. The expected times sit close to either side of an event,
 * so a change of an animation's length shows up here.
 */
#include "FloorFixture.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "floors/EndGameScene.h"
#include "floors/LabScene.h"
#include "floors/PatientDrawable.h"
#include "floors/SceneFactory.h"
#include "floors/WaitingRoomScene.h"
#include "floors/Ward1Scene.h"
#include "floors/Ward2Scene.h"
#include "state/Treatment.h"

#include <gtest/gtest.h>
#include <string>

namespace {

class BaseGameSceneTest : public FloorFixture {
protected:
    // Puts the floor on screen and fills the floor member through the pointer passed in. The
    // helpers below read that member, so a test has to call this first.
    TestFloor& buildFloor()
    {
        run(TestFloor::scene(&floor));
        return *floor;
    }
    // nurseHome is a pair of fractions of the background's size, so it has to be scaled by that
    // size before it can be compared with a node's position.
    engine::Vec2 home() const
    {
        return {BaseGameScene::nurseHome.x * floor->backgroundSize.width,
                BaseGameScene::nurseHome.y * floor->backgroundSize.height};
    }
    // Idle takes more than having no actions left: both legs must be back at rotation 0 and the
    // body unmirrored, with scaleX at 1 and not -1. An action cut off halfway would leave a leg
    // tilted, and this would catch it.
    bool nurseIsIdle() const
    {
        return floor->nurseBody->numberOfRunningActions() == 0 && floor->nurseFrontLeg->numberOfRunningActions() == 0 &&
               floor->nurseBackLeg->numberOfRunningActions() == 0 && floor->nurseFrontLeg->rotation() == 0 &&
               floor->nurseBackLeg->rotation() == 0 && floor->nurseBody->scaleX() == 1.0f;
    }
    engine::Ref<TestFloor> floor;
};

TEST_F(BaseGameSceneTest, AWalkSwingsTheLegsAndChecksThePatientOnArrival)
{
    TestFloor& f = buildFloor();
    EXPECT_EQ(f.nurseBody->position(), home());
    EXPECT_EQ(f.nurseBody->zOrder(), BaseGameScene::nurseZOrder);
    EXPECT_TRUE(nurseIsIdle());

    engine::Vec2 patient = home() + engine::Vec2(300, 40);
    f.moveNurse(patient, true);
    EXPECT_EQ(f.nurseBody->scaleX(), 1.0f) << "walking to a patient she faces right";
    EXPECT_EQ(playingLoops(), 1);
    // Just past 0.3 s the legs are about 7 degrees out, in opposite directions.
    advance(0.3 + 0.01);
    EXPECT_NEAR(f.nurseFrontLeg->rotation(), 7.0f, 0.5f);
    EXPECT_NEAR(f.nurseBackLeg->rotation(), -7.0f, 0.5f);
    // This brings the walk to 1.91 s, and the next step to 2.01 s. No check at the first and one
    // at the second puts the arrival at about 2 s.
    advance(1.6);
    EXPECT_EQ(f.checks, 0);
    advance(0.1);
    EXPECT_EQ(f.nurseBody->position(), patient);
    EXPECT_EQ(f.checks, 1);
    EXPECT_TRUE(nurseIsIdle());
    EXPECT_EQ(playingLoops(), 0) << "footsteps stop on arrival";
    // Time runs on after the arrival to show that the check is made once and does not repeat.
    advance(2.0);
    EXPECT_EQ(f.checks, 1);
}

TEST_F(BaseGameSceneTest, ASecondWalkStopsTheFirstAndKeepsOneFootstepsLoop)
{
    TestFloor& f = buildFloor();
    f.moveNurse(home() + engine::Vec2(400, 0), true);
    advance(1.0);
    engine::Vec2 halfway = f.nurseBody->position();
    // A walk lasts about 2 s whatever its length, so after 1 s she has covered half of the 400,
    // which is 200.
    EXPECT_NEAR(halfway.x, home().x + 200, 5);

    f.moveNurse(home(), false);
    EXPECT_EQ(playingLoops(), 1) << "exactly one footsteps loop";
    // Two starts in all with one loop playing means that the second walk started its own loop and
    // the first one was ended.
    EXPECT_EQ(effectCount("Sounds/walking.wav"), 2) << "the first loop was stopped, not left running";
    EXPECT_EQ(f.nurseBody->scaleX(), -1.0f) << "walking home she is mirrored";
    EXPECT_EQ(f.nurseBody->position(), halfway) << "the new walk starts where she stands";
    advance(1.0);
    // The new walk has its full 2 s for the 200 left, so after 1 s she is midway between the
    // turning point and home. The further 1.05 s take it to 2.05 s, just past the arrival.
    EXPECT_NEAR(f.nurseBody->position().x, (halfway.x + home().x) / 2, 5);
    advance(1.05);
    EXPECT_EQ(f.nurseBody->position(), home());
    EXPECT_EQ(f.nurseBody->scaleX(), 1.0f) << "on arrival she faces right again";
    EXPECT_EQ(f.checks, 0) << "the first walk's check never comes, the second asked for none";
    EXPECT_TRUE(nurseIsIdle());
    EXPECT_EQ(playingLoops(), 0);
}

TEST_F(BaseGameSceneTest, StopNurseStraightensHerAtOnce)
{
    TestFloor& f = buildFloor();
    f.moveNurse(home() + engine::Vec2(-200, 0), false);
    advance(0.2);
    f.stopNurse();
    EXPECT_TRUE(nurseIsIdle());
    EXPECT_EQ(playingLoops(), 0);
    engine::Vec2 stopped = f.nurseBody->position();
    // As long as a whole walk, so a movement still running after the stop would have carried her
    // away from this spot.
    advance(2.0);
    EXPECT_EQ(f.nurseBody->position(), stopped);
}

TEST_F(BaseGameSceneTest, TreatmentNamesMapToMiniGames)
{
    struct Case {
        const char* name;
        int number;
    };
    // Names are compared exactly: "eye drops" in lower case, "Pill Throw " with a space at the end
    // and the empty name all miss their entry and fall back to 1, the number of "Pill Maze".
    const Case cases[] = {
        {"Pill Maze", 1},   {"Pill Throw", 2}, {"Tummy", 3},       {"Eye Drops", 4}, {"Injection", 5},
        {"Bone Fixing", 6}, {"eye drops", 1},  {"Pill Throw ", 1}, {"", 1},
    };
    for (const Case& c : cases) EXPECT_EQ(BaseGameScene::miniGameNumber(c.name), c.number) << '"' << c.name << '"';
    for (const auto& treatment : game().treatments)
        EXPECT_NE(BaseGameScene::miniGameNumber(treatment->name), 0) << treatment->name;
}

TEST_F(BaseGameSceneTest, StartMiniGameFadesToTheTreatmentsMiniGameAndClicks)
{
    struct Case {
        const char* treatment;
        int number;
        const char* background;
    };
    const Case cases[] = {
        {"Pill Throw", 2, "Minigames/PillThrow/bg.png"},
        {"Tummy", 3, "Minigames/PillMaze/background.png"},
        {"Eye Drops", 4, "Minigames/Eyecheckup/Background.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.treatment);
        director().reset();
        TestFloor& f = buildFloor();
        // Sound counts add up across the cases, so the click is measured against the count taken
        // just before the call.
        int clicks = effectCount("Sounds/btn_click.wav");
        f.startMiniGame(*Treatment::create(c.treatment, "x", 0, 0));
        EXPECT_EQ(effectCount("Sounds/btn_click.wav"), clicks + 1);
        // One frame is needed for the director to make the new scene the running one; before it
        // there is no fade to look at.
        frame();
        auto* fade = dynamic_cast<engine::TransitionFade*>(director().runningScene());
        ASSERT_TRUE(fade);
        EXPECT_FLOAT_EQ(fade->duration(), 2.0f);
        EXPECT_EQ(fade->color(), (engine::Color3B{255, 255, 255}));
        // Just over the 2 s of the fade, so the mini game's own screen is the one shown by now.
        advance(2.05);
        EXPECT_EQ(shownMiniGame(), c.number);
        auto* screen = screenAs<BaseScene>();
        ASSERT_TRUE(screen && screen->background);
        EXPECT_EQ(screen->background->imagePath(), c.background);
    }
}

TEST_F(BaseGameSceneTest, HooksTheFloorDidNotReplaceReportAnAssertError)
{
    TestFloor& f = buildFloor();
    struct Case {
        std::function<void()> call;
        const char* text;
    };
    // checkPatient is called by its qualified name, which goes past an override in TestFloor and
    // runs the base version. The line numbers are part of the expected log text and do not follow
    // the source as it changes.
    const Case cases[] = {
        {[&] { f.BaseGameScene::checkPatient(); }, "jni/Classes/BaseGameScene function:checkPatient line:126"},
        {[&] { f.enableTouches(true); }, "jni/Classes/BaseGameScene function:enableTouches line:199"},
        {[&] { f.onLiftOpened(); }, "jni/Classes/BaseGameScene function:onLiftOpened line:204"},
        {[&] { f.onLiftStarted(); }, "jni/Classes/BaseGameScene function:onLiftStarted line:209"},
        {[&] { f.onLiftSelectionClosed(); }, "jni/Classes/BaseGameScene function:onLiftSelectionClosed line:214"},
    };
    for (const Case& c : cases) {
        // Empties the log first, so a line found below was written by this hook and not by an
        // earlier one. The place and "Assert error" must stand in the same line to count.
        engine::takeLogLines();
        c.call();
        bool found = false;
        for (const std::string& line : engine::takeLogLines())
            found |= line.find(c.text) != std::string::npos && line.find("Assert error") != std::string::npos;
        EXPECT_TRUE(found) << c.text;
    }
}

TEST_F(BaseGameSceneTest, EveryFloorBuildsWithNurseHudLiftAndHudMenu)
{
    struct Case {
        const char* name;
        std::function<engine::Ref<engine::Scene>()> scene;
        const char* background;
        engine::Vec2 nurse;
    };
    // The scenes are held as functions so that a floor is built inside the loop, after the
    // director's reset, and not while the table is set up. The nurse positions are fractions of
    // the background; the lab has a spot of its own.
    const Case cases[] = {
        {"waiting room", [] { return WaitingRoomScene::scene(); }, "1_WaitingRoom/waiting_background.png",
         BaseGameScene::nurseHome},
        {"ward 1", [] { return Ward1Scene::scene(); }, "2_Ward1/ward1_background.png", BaseGameScene::nurseHome},
        {"ward 2", [] { return Ward2Scene::scene(); }, "3_Ward2/ward2_background.png", BaseGameScene::nurseHome},
        {"lab", [] { return LabScene::scene(); }, "4_Lab/lab_background.png", LabScene::nurseSpot},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        director().reset();
        run(c.scene());
        auto* f = screenAs<BaseGameScene>();
        ASSERT_TRUE(f);
        ASSERT_TRUE(f->background);
        EXPECT_EQ(f->background->imagePath(), c.background);
        EXPECT_EQ(f->backgroundSize, f->background->contentSize());
        ASSERT_TRUE(f->nurseBody);
        // Her parent is the background, so the position below is measured within it and not on the
        // screen.
        EXPECT_EQ(f->nurseBody->parent(), f->background.get());
        EXPECT_EQ(f->nurseBody->position(),
                  engine::Vec2(c.nurse.x * f->backgroundSize.width, c.nurse.y * f->backgroundSize.height));
        ASSERT_TRUE(f->hudLayer && f->liftLayer && f->hudMenu);
        EXPECT_EQ(f->hudLayer->zOrder(), BaseGameScene::hudZOrder);
        EXPECT_EQ(f->liftLayer->zOrder(), BaseGameScene::liftZOrder);
        EXPECT_EQ(f->hudMenu->zOrder(), 20);
        EXPECT_EQ(f->hudLayer->contentSize(), f->backgroundSize);
        EXPECT_EQ(f->liftLayer->contentSize(), f->backgroundSize);
        EXPECT_TRUE(findImage(f->background.get(), "Common/lift_button_box.png"));
        EXPECT_FALSE(f->isKeypadEnabled()) << "the device keys stay off on the floors";
        EXPECT_FALSE(f->isTouchEnabled());
        // A floor starts with touches off and has them on by 1.6 s after it is shown.
        advance(1.6);
        EXPECT_TRUE(f->isTouchEnabled());
    }
}

TEST_F(BaseGameSceneTest, TheScreensThatLeadToTheFloorsGetTheRealOnes)
{
    run(makeWaitingRoomScene());
    auto* room = screenAs<WaitingRoomScene>();
    ASSERT_TRUE(room);
    EXPECT_EQ(game().waitingRoomScene, room);
    // The reset lets go of the scene, and game() must not keep pointing at it. room is a plain
    // pointer too, so it is not used from here on.
    director().reset();
    EXPECT_EQ(game().waitingRoomScene, nullptr) << "a waiting room that goes unregisters itself";

    run(makeEndGameScene());
    auto* result = screenAs<EndGameScene>();
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->hudLayer);
    EXPECT_FALSE(result->liftLayer) << "the result screen has no lift";
    EXPECT_FALSE(result->hudMenu) << "and no HUD menu";
}

TEST_F(BaseGameSceneTest, WardsLayTheirOwnPatientsIntoTheBedsFromTheLeft)
{
    auto& patients = game().patients;
    // Wards are mixed on purpose: only patients 1 and 3 belong to ward 1, and they must fill beds
    // 0 and 1 in the order of the list, with no gaps for those left out.
    patients[0]->state = PatientState::InWard2;
    patients[1]->state = PatientState::InWard1;
    patients[2]->state = PatientState::InTreatment;
    patients[3]->state = PatientState::InWard1;
    for (auto& p : patients) p->treatment = game().treatments[1].get();
    run(Ward1Scene::scene());
    auto* ward = screenAs<Ward1Scene>();
    ASSERT_TRUE(ward);
    ASSERT_EQ(ward->bedPatients.size(), 2u);
    EXPECT_EQ(ward->bedPatients[0]->patient, patients[1].get());
    EXPECT_EQ(ward->bedPatients[1]->patient, patients[3].get());
    engine::Size size = ward->backgroundSize;
    for (std::size_t i = 0; i < 2; ++i) {
        engine::Vec2 place = ward->bedPatients[i]->bedSprite->position();
        // Beds are 0.22 of the width apart, from 0.366 on: the first patient lies at 0.366 and the
        // second at 0.586 of the width.
        EXPECT_NEAR(place.x, (0.366f + 0.22f * static_cast<float>(i)) * size.width, 0.01f);
        EXPECT_NEAR(place.y, 0.47f * size.height, 0.01f);
    }
    EXPECT_EQ(ward->bedPatients[0]->bedSprite->zOrder(), 10);
    EXPECT_TRUE(findImage(ward->bedPatients[0]->bedSprite.get(), game().treatments[1]->getInGameImageName()));
    // There are three bed fronts for two patients, so the beds are drawn whether taken or not.
    EXPECT_EQ(findImages(ward->background.get(), "2_Ward1/bed_front.png").size(), 3u);
}

// Adds nothing to the floor fixture; it gives the patient tests a suite name of their own.
class PatientDrawableTest : public FloorFixture {};

TEST_F(PatientDrawableTest, ASeatedPatientPopsInAboveTheSeatWithItsZOrder)
{
    engine::Ref<engine::Scene> scene = engine::Scene::create();
    run(scene);
    Patient& patient = *game().patients[0];
    patient.treatment = game().treatments[2].get();
    engine::Ref<PatientDrawable> seat = PatientDrawable::create(&patient);
    // The seat must be in place before setWaitingSprite, because the patient's position and z
    // order are taken from it: 300 across, the adjusted 50 above 200, and z order 12.
    seat->seat = engine::Sprite::create("1_WaitingRoom/seat.png");
    seat->seat->setPosition(300, 200);
    scene->addChild(seat->seat, 12);
    seat->setWaitingSprite();
    ASSERT_TRUE(seat->waitingSprite);
    // The test adds the sprite to the scene itself. It starts at scale 0 and is at full size by
    // 0.52 s.
    scene->addChild(seat->waitingSprite, seat->waitingSprite->zOrder());
    EXPECT_EQ(seat->waitingSprite->imagePath(), patient.getWaitingImageName());
    EXPECT_EQ(seat->waitingSprite->position(), engine::Vec2(300, 200 + GameManager::getHeightAdjustedPoint(50)));
    EXPECT_EQ(seat->waitingSprite->zOrder(), 12);
    EXPECT_EQ(seat->waitingSprite->scale(), 0.0f);
    advance(0.52);
    EXPECT_FLOAT_EQ(seat->waitingSprite->scale(), 1.0f);

    seat->showDiseaseBubble();
    engine::Node* bubble = findImage(seat->waitingSprite.get(), patient.treatment->getDiseaseImageName());
    ASSERT_TRUE(bubble);
    engine::Size size = seat->waitingSprite->contentSize();
    // At 1.1 times the sprite's width and height the bubble's position lies just beyond the upper
    // right corner.
    EXPECT_EQ(bubble->position(), engine::Vec2(1.1f * size.width, 1.1f * size.height));
    advance(1.4);
    // Looked up again by image at 1.4 s and 1.55 s, because the bubble pointer may no longer be
    // valid once the bubble is removed.
    EXPECT_TRUE(findImage(seat->waitingSprite.get(), patient.treatment->getDiseaseImageName()));
    advance(0.15);
    EXPECT_FALSE(findImage(seat->waitingSprite.get(), patient.treatment->getDiseaseImageName()))
        << "the illness bubble goes after 1.5 s";
}

TEST_F(PatientDrawableTest, AnEmptySeatHasNoBubbles)
{
    // A seat without a patient is a valid state: both bubble calls must return without reading the
    // null patient and without making a sprite.
    engine::Ref<PatientDrawable> seat = PatientDrawable::create(nullptr);
    seat->showDiseaseBubble();
    seat->showTreatmentBubble();
    EXPECT_FALSE(seat->waitingSprite);
    EXPECT_FALSE(seat->bedSprite);
}

}  // namespace
