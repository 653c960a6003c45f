#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "FloorFixture.h"
#include "engine/Director.h"
#include "engine/LayerColor.h"
#include "floors/HelpLayer.h"
#include "floors/TutorialScene.h"
#include "state/Patient.h"
#include "state/Treatment.h"

namespace {

const char* const clickSound = "Sounds/btn_click.wav";

/// What the game manager holds that the tutorial must leave alone.
struct GameSnapshot {
    std::vector<PatientState> states;
    std::vector<const Treatment*> needs;
    std::vector<bool> emptyPockets;
    std::vector<const Treatment*> carried;
    int score, lives;
    bool tutorialShown, isNewUser;
    bool operator==(const GameSnapshot&) const = default;
};

class TutorialSceneTest : public FloorFixture {
protected:
    void SetUp() override
    {
        FloorFixture::SetUp();
        // Patients arrive by the game manager's own timer; stopped, so that whatever changes
        // the game now is the tutorial's doing.
        director().scheduler().unscheduleAll(&game());
    }

    void start()
    {
        tutorial = TutorialScene::create();
        run(BaseScene::sceneWith(tutorial));
    }
    /// A touch on the tutorial away from its skip button.
    void touchAnywhere()
    {
        engine::Size size = director().winSize();
        tap(size.width * 0.1f, size.height * 0.1f);
    }
    GameSnapshot snapshot()
    {
        GameSnapshot s{};
        GameManager& gm = game();
        for (const auto& patient : gm.patients) {
            s.states.push_back(patient->state);
            s.needs.push_back(patient->treatment);
        }
        for (const auto& pocket : gm.nursePockets) {
            s.emptyPockets.push_back(pocket->isEmpty);
            s.carried.push_back(pocket->treatment);
        }
        s.score = gm.player->score;
        s.lives = gm.player->lives;
        s.tutorialShown = gm.player->tutorialShown;
        s.isNewUser = gm.player->isNewUser;
        return s;
    }
    int count(const std::string& picture)
    {
        return static_cast<int>(findImages(tutorial->background.get(), picture).size());
    }
    /// The text of the newest help bar on the background, or "".
    std::string newestHelp()
    {
        std::string text;
        for (const auto& child : tutorial->background->children())
            if (dynamic_cast<HelpLayer*>(child.get()) && child->zOrder() == 21)
                for (engine::Node* node : findAll(child.get(), [](engine::Node& n) { return n.hasText(); }))
                    text = node->text();
        return text;
    }
    bool inWaitingRoomAfterFade()
    {
        advance(0.6);
        return runningBackground() == "1_WaitingRoom/waiting_background.png";
    }

    engine::Ref<TutorialScene> tutorial;
};

struct StepRow {
    int step;
    const char* picture;
    const char* card;
    const char* help;
    int arrows, hands, circles;
    bool patient;
    /// Seconds the step animates before it is shown; touches then are ignored.
    double busySeconds;
};

const StepRow steps[] = {
    {1, "1_WaitingRoom/waiting_background.png", "Tutorial/tutorial_waiting.png",
     "Welcome to our clinic \nThis is waiting area", 0, 0, 0, false, 0},
    {2, "1_WaitingRoom/waiting_background.png", "Tutorial/tutorial_waiting.png", "Sick patient will be waiting here", 1,
     0, 0, true, 0},
    {3, "1_WaitingRoom/waiting_background.png", "Tutorial/tutorial_waiting.png", "Tap on the patient to diagnose them",
     0, 1, 0, true, 0},
    {4, "1_WaitingRoom/waiting_background.png", "Tutorial/tutorial_waiting.png", "Tap on the patient to diagnose them",
     0, 0, 0, true, 2.0},
    {5, "1_WaitingRoom/waiting_background.png", "Tutorial/tutorial_waiting.png",
     "Tap on elevator button to go up and down", 1, 0, 0, true, 0},
    {6, "2_Ward1/ward1_background.png", "Tutorial/tutorial_ward.png",
     "This is the ward\nThis is where patients will be treated", 1, 0, 0, false, 0},
    {7, "2_Ward1/ward1_background.png", "Tutorial/tutorial_ward.png", "Tap on the patient to treat them", 0, 1, 0,
     false, 0},
    {8, "2_Ward1/ward1_background.png", "Tutorial/tutorial_ward.png",
     "Do not have required tool in your pocket\nUse elevator to go to lab", 0, 0, 2, false, 0},
    {9, "4_Lab/lab_background.png", "Tutorial/tutorial_lab.png", "Select required tool", 1, 0, 0, false, 0},
    {10, "2_Ward1/ward1_background.png", "Tutorial/tutorial_ward.png", "Have fun treating your patients", 0, 0, 2,
     false, 2.5},
};

}  // namespace

// Ten touches lead through the ten steps, each a dimmed floor picture with its card, the nurse,
// its pointers and help text; touches during the walk of step 4 and the flight of step 10 are
// ignored; the tenth touch fades to the waiting room, and nothing of the game has changed.
TEST_F(TutorialSceneTest, TenTouchesThroughEveryStepToTheWaitingRoom)
{
    GameSnapshot before = snapshot();
    start();
    for (const StepRow& row : steps) {
        SCOPED_TRACE("step " + std::to_string(row.step));
        if (row.step > 1) touchAnywhere();
        if (row.busySeconds > 0) {
            EXPECT_FALSE(tutorial->isTouchEnabled());
            advance(row.busySeconds / 2);
            touchAnywhere();
            EXPECT_EQ(tutorial->step, row.step - 1);
            advance(row.busySeconds / 2 + 0.05);
        }
        advance(0.6);
        EXPECT_EQ(tutorial->step, row.step);
        EXPECT_TRUE(tutorial->isTouchEnabled());
        ASSERT_TRUE(tutorial->stepPicture);
        EXPECT_EQ(tutorial->stepPicture->imagePath(), row.picture);
        EXPECT_EQ(tutorial->stepPicture->parent(), tutorial->background.get());
        engine::Node* card = findImage(tutorial->stepPicture.get(), row.card);
        ASSERT_NE(card, nullptr);
        EXPECT_NEAR(card->scale(), 1.0f, 0.01f);
        EXPECT_EQ(tutorial->nurseBody->parent(), tutorial->stepPicture.get());
        EXPECT_EQ(tutorial->nurseBody->zOrder(), 11);
        EXPECT_EQ(newestHelp(), row.help);
        EXPECT_EQ(count("Tutorial/pointer_arrow.png"), row.arrows);
        EXPECT_EQ(count("Tutorial/pointer_hand.png"), row.hands);
        EXPECT_EQ(count("Tutorial/pointer_circle.png"), row.circles);
        EXPECT_EQ(count(game().patients[3]->getWaitingImageName()), row.patient ? 1 : 0);
    }
    EXPECT_EQ(snapshot(), before);

    audio().takeStartedEffects();
    touchAnywhere();
    touchAnywhere();
    EXPECT_EQ(audio().takeStartedEffects(), std::vector<std::string>{clickSound}) << "an eleventh touch does nothing";
    EXPECT_TRUE(inWaitingRoomAfterFade());
    EXPECT_EQ(snapshot(), before);
}

// Step 2 pops the patient in with an arrow above; step 4's walk ends beside the patient with
// straight legs and the bubble over the patient's head; step 10's tool lands in the first pocket.
TEST_F(TutorialSceneTest, ThePatientTheWalkAndTheToolArePlacedAsDrawn)
{
    start();
    engine::Size size = tutorial->backgroundSize;
    touchAnywhere();
    engine::Sprite& patient = *tutorial->patientSprite;
    EXPECT_EQ(patient.zOrder(), 10);
    EXPECT_EQ(patient.position(), engine::Vec2(0.44f * size.width, 0.38f * size.height));
    EXPECT_FLOAT_EQ(patient.scale(), 0.0f);
    ASSERT_TRUE(tutorial->pointerArrow);
    EXPECT_FLOAT_EQ(tutorial->pointerArrow->rotation(), 90.0f);
    EXPECT_NEAR(tutorial->pointerArrow->position().x, patient.position().x + GameManager::getWidthAdjustedPoint(10),
                1e-3f);
    advance(0.6);
    touchAnywhere();
    advance(0.1);
    touchAnywhere();
    advance(1.0);
    EXPECT_NE(tutorial->nurseFrontLeg->rotation(), 0.0f) << "the legs swing on the way";
    advance(1.05);
    engine::Size body = tutorial->nurseBody->contentSize();
    EXPECT_EQ(tutorial->nurseBody->position(),
              engine::Vec2(patient.position().x - body.width * 0.85f, patient.position().y + body.height * 0.4f));
    EXPECT_EQ(tutorial->nurseFrontLeg->rotation(), 0.0f);
    EXPECT_EQ(tutorial->nurseBackLeg->rotation(), 0.0f);
    EXPECT_EQ(tutorial->nurseFrontLeg->numberOfRunningActions(), 0);
    engine::Node* bubble = findImage(&patient, game().treatments[5]->getInGameImageName());
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->position(),
              engine::Vec2(patient.contentSize().width * 1.1f, patient.contentSize().height * 1.1f));

    for (int i = 0; i < 5; ++i) {
        touchAnywhere();
        advance(0.1);
    }
    ASSERT_EQ(tutorial->step, 9);
    engine::Vec2 from = tutorial->pointerArrow->position();
    touchAnywhere();
    auto flying = findAll(tutorial->background.get(), [](engine::Node& n) { return n.zOrder() == 13; });
    ASSERT_EQ(flying.size(), 1u);
    EXPECT_EQ(flying[0]->imagePath(), "4_Lab/bone_fixing_button_pocket.png");
    EXPECT_EQ(flying[0]->position(), from);
    EXPECT_FALSE(tutorial->pointerArrow);
    advance(2.55);
    engine::Node* strip = findImage(tutorial->background.get(), "Tutorial/tutorial_pocket.png");
    ASSERT_NE(strip, nullptr);
    engine::Node* carried = findImage(strip, "4_Lab/bone_fixing_button_pocket.png");
    ASSERT_NE(carried, nullptr);
    EXPECT_EQ(carried->position(),
              engine::Vec2(strip->contentSize().width * 0.27f, strip->contentSize().height * 0.7f));
}

// The skip button lives on the tutorial layer, not on the background that the steps clear, and
// pulses and rocks for as long as the tutorial runs.
// Frames wider than the pictures show, beside each step, that floor's own side panels, dimmed as
// the step picture is; the main menu's panels and those of earlier steps are gone.
TEST_F(TutorialSceneTest, EachStepHangsTheSidePanelsOfItsFloorDimmed)
{
    start();
    for (const StepRow& row : steps) {
        SCOPED_TRACE("step " + std::to_string(row.step));
        if (row.step > 1) touchAnywhere();
        advance(3.0);
        ASSERT_EQ(tutorial->step, row.step);
        const std::string picture = row.picture;
        const std::string sides = picture.substr(0, picture.size() - 4) + "_sides.png";
        auto panels = findAll(tutorial->background.get(),
                              [](engine::Node& n) { return n.imagePath().find("_sides.png") != std::string::npos; });
        ASSERT_EQ(panels.size(), 2u);
        for (engine::Node* panel : panels) {
            EXPECT_EQ(panel->imagePath(), sides);
            auto dims = findAll(panel, [](engine::Node& n) {
                auto* dim = dynamic_cast<engine::LayerColor*>(&n);
                return dim && dim->opacity() == TutorialScene::dimOpacity;
            });
            EXPECT_EQ(dims.size(), 1u);
        }
    }
}

TEST_F(TutorialSceneTest, SkipButtonSitsOnTheLayerAndKeepsMoving)
{
    start();
    EXPECT_EQ(tutorial->background->file(), "0_MainMenu/bg.png");
    EXPECT_EQ(tutorial->tutorialPatient, game().patients[3].get());
    EXPECT_EQ(tutorial->tutorialTreatment, game().treatments[5].get());
    EXPECT_EQ(tutorial->tutorialTreatment->name, "Bone Fixing");

    engine::MenuItemImage& skip = *tutorial->skipButton;
    EXPECT_EQ(skip.imagePath(), "Tutorial/skip.png");
    ASSERT_NE(skip.parent(), nullptr);
    EXPECT_EQ(skip.parent()->parent(), tutorial.get());
    EXPECT_EQ(skip.parent()->position(), engine::Vec2(0, 0));
    EXPECT_NEAR(skip.position().x, tutorial->backgroundSize.width * 0.7f, 1e-3f);
    EXPECT_NEAR(skip.position().y, tutorial->backgroundSize.height * 0.22f, 1e-3f);

    advance(0.6);
    EXPECT_NEAR(skip.scale(), 1.1f, 0.005f);
    advance(0.4);
    EXPECT_NEAR(skip.rotation(), 5.0f, 0.2f);
    advance(1.0);
    EXPECT_NEAR(skip.rotation(), -5.0f, 0.2f);
    advance(10.0);
    EXPECT_EQ(skip.numberOfRunningActions(), 2) << "both run forever";
}

struct SkipCase {
    const char* name;
    int touches;
    /// Seconds from the last touch to the skip.
    double wait;
};

void PrintTo(const SkipCase& c, std::ostream* os) { *os << c.name; }

class TutorialSkipTest : public TutorialSceneTest, public testing::WithParamInterface<SkipCase> {};

// Skipping, in any step and also during the walk or the flight, clicks and fades through white
// to a new waiting room, and the game is as it was.
TEST_P(TutorialSkipTest, SkipAtAnyMomentLeadsToTheWaitingRoom)
{
    GameSnapshot before = snapshot();
    start();
    // The third touch starts the walk, the ninth the flight.
    for (int touch = 1; touch <= GetParam().touches; ++touch) {
        touchAnywhere();
        if (touch < GetParam().touches) advance(touch == 3 ? 2.1 : 0.1);
    }
    advance(GetParam().wait);
    audio().takeStartedEffects();
    tapNode(*tutorial->skipButton);
    EXPECT_EQ(audio().takeStartedEffects(), std::vector<std::string>{clickSound});
    frame();
    auto* fade = dynamic_cast<engine::TransitionFade*>(director().runningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->duration(), 0.5f);
    EXPECT_EQ(fade->color(), (engine::Color3B{255, 255, 255}));
    EXPECT_TRUE(inWaitingRoomAfterFade());
    EXPECT_EQ(snapshot(), before);
}

INSTANTIATE_TEST_SUITE_P(Steps, TutorialSkipTest,
                         testing::Values(SkipCase{"AtOnce", 0, 0}, SkipCase{"StepTwo", 1, 0.3},
                                         SkipCase{"DuringTheWalk", 3, 1.0}, SkipCase{"InTheWard", 6, 0.2},
                                         SkipCase{"DuringTheFlight", 9, 1.2}, SkipCase{"LastStep", 9, 2.6}),
                         [](const testing::TestParamInfo<SkipCase>& info) { return std::string(info.param.name); });
