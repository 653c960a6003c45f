/*
 * Drives the ward scenes with simulated taps and clock steps, then checks both the scene and the
 * shared game state. Each test first writes patient states, and pockets where they matter, into
 * game(), and only then calls buildWard(), which starts a fresh scene from that state. Taps
 * follow, and advance() moves time on so the nurse's walk and search can be checked at chosen
 * moments. The cases of one test share the same game(), so each case has to set again whatever an
 * earlier one may have changed.
 */
#include "FloorFixture.h"
#include "engine/Label.h"
#include "floors/Ward1Scene.h"
#include "floors/Ward2Scene.h"
#include "state/Patient.h"
#include "state/Treatment.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Must match the shown text to the character, line break included, because helpBars() compares
// whole strings.
constexpr const char* noToolHelp = "Do not have Tool\nGo to Lab to Get Tools";

class WardSceneTest : public FloorFixture {
protected:
    // An unknown name records a failure and yields null. fillPockets() dereferences the result, so
    // names given there must exist in game().treatments.
    Treatment* treatment(const std::string& name)
    {
        for (auto& t : game().treatments)
            if (t->name == name) return t.get();
        ADD_FAILURE() << "no treatment " << name;
        return nullptr;
    }
    /// Patient i gets `states[i]`, all of them need `needs`; the others go away.
    void setStates(const std::vector<PatientState>& states, const std::string& needs = "Injection")
    {
        auto& patients = game().patients;
        for (std::size_t i = 0; i < patients.size(); ++i) {
            patients[i]->state = i < states.size() ? states[i] : PatientState::Away;
            patients[i]->treatment = treatment(needs);
        }
    }
    /// Pocket i holds `names[i]` ("" leaves it empty).
    void fillPockets(const std::vector<std::string>& names)
    {
        for (std::size_t i = 0; i < game().nursePockets.size(); ++i) {
            // Pockets past the end of the list are cleared too, so nothing is left over from the
            // previous case.
            if (i < names.size() && !names[i].empty())
                game().nursePockets[i]->fill(*treatment(names[i]));
            else
                game().nursePockets[i]->clear();
        }
    }
    // Gives one entry per pocket, with "" for an empty one, so an expected list needs an entry for
    // each pocket.
    std::vector<std::string> pocketNames()
    {
        std::vector<std::string> out;
        for (auto& pocket : game().nursePockets)
            out.push_back(pocket->isEmpty || !pocket->treatment ? "" : pocket->treatment->name);
        return out;
    }
    WardScene& buildWard(const std::function<engine::Ref<engine::Scene>()>& make = [] { return Ward1Scene::scene(); })
    {
        // Drops the scene of the previous case before the new one is made.
        director().reset();
        run(make());
        ward = screenAs<WardScene>();
        EXPECT_TRUE(ward);
        // Tests tap and measure only after these 1.6 s of scene time.
        advance(1.6);
        return *ward;
    }
    int helpBars(const std::string& text)
    {
        return static_cast<int>(
            findAll(ward->background.get(), [&](engine::Node& n) { return n.hasText() && n.text() == text; }).size());
    }
    // Touches are switched in three separate places, and all three must be on.
    bool touchesOn() const
    {
        return ward->isTouchEnabled() && ward->liftLayer->isTouchEnabled() && ward->hudLayer->pocketMenu->isEnabled();
    }

    // A plain pointer that does not keep the scene alive; buildWard() sets it anew for each scene.
    WardScene* ward = nullptr;
};

// Only the first pocket holding the patient's treatment is emptied; another treatment does not
// do, and then every pocket keeps what it holds.
TEST_F(WardSceneTest, TreatingUsesTheFirstMatchingPocketOrSendsThePlayerToTheLab)
{
    struct Case {
        const char* name;
        std::vector<std::string> pockets;
        std::vector<std::string> after;  // empty: no treatment, pockets as before
    };
    // The patients need "Injection", the default of setStates(). In the second case pockets 1 and
    // 3 hold it, and only pocket 1 is emptied.
    const Case cases[] = {
        {"one match", {"", "Injection"}, {"", "", "", "", ""}},
        {"two matches, the first is used", {"Tummy", "Injection", "", "Injection"}, {"Tummy", "", "", "Injection", ""}},
        {"another treatment", {"Tummy", "Pill Maze"}, {}},
        {"empty pockets", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setStates({PatientState::InWard1, PatientState::InWard1});
        fillPockets(c.pockets);
        std::vector<std::string> before = pocketNames();
        WardScene& w = buildWard();
        ASSERT_EQ(w.bedPatients.size(), 2u);
        // The reference keeps the sprite alive after the ward removes it, so its parent can still
        // be checked. The patient is also fetched now, because its entry leaves bedPatients on
        // success.
        engine::Ref<engine::Sprite> bed = w.bedPatients[1]->bedSprite;
        Patient* patient = w.bedPatients[1]->patient;
        engine::Vec2 home = w.nurseBody->position();
        engine::Size nurse = w.nurseBody->contentSize();
        // The walk to the bed draws the intro's caption: the frame that builds the intro draws no
        // text.
        engine::Label::finishPreloadingFonts();
        // Baseline for the success branch: an equal count there means no text had to be drawn at
        // the moment of use.
        const std::size_t drawn = engine::Label::textsDrawnOnUse();

        tapNode(*bed);
        // What the tap listed is drawn before the frames go on: a walk of 3.5 s takes the test
        // a few milliseconds, less than the font's thread may need under emulation.
        engine::Label::finishPreloadingFonts();
        EXPECT_EQ(w.selectedBed, 1);
        // Requires all three to be off; negating touchesOn() would pass with just one off.
        EXPECT_FALSE(w.isTouchEnabled() || w.liftLayer->isTouchEnabled() || w.hudLayer->pocketMenu->isEnabled());
        tapNode(*w.bedPatients[0]->bedSprite);
        EXPECT_EQ(w.selectedBed, 1) << "touches are off while she walks";
        // The walk takes 2 s and the search 1.5 s, so the outcome falls at 3.5 s. The steps add up
        // to 2.02, then 3.47 (just before it), then 3.53 (just after).
        advance(2.02);
        EXPECT_EQ(w.nurseBody->position(),
                  engine::Vec2(bed->position().x - nurse.width * 0.6f, bed->position().y - nurse.height * 0.2f));
        advance(1.45);
        EXPECT_EQ(patient->state, PatientState::InWard1) << "she looks for 1.5 s";
        EXPECT_EQ(pocketNames(), before);
        advance(0.06);

        // Success lists have five entries even when all are "", so an empty list can only mean no
        // treatment.
        if (!c.after.empty()) {
            EXPECT_EQ(pocketNames(), c.after);
            EXPECT_EQ(patient->state, PatientState::InTreatment);
            EXPECT_EQ(bed->parent(), nullptr);
            ASSERT_EQ(w.bedPatients.size(), 1u);
            EXPECT_NE(w.bedPatients[0]->patient, patient);
            advance(2.05);
            EXPECT_EQ(shownMiniGame(), 5) << "the treatment's mini-game opens";
            EXPECT_EQ(engine::Label::textsDrawnOnUse(), drawn) << "its intro's caption was drawn during the walk";
        } else {
            EXPECT_EQ(pocketNames(), before);
            EXPECT_EQ(patient->state, PatientState::InWard1);
            EXPECT_EQ(bed->parent(), w.background.get());
            EXPECT_EQ(w.bedPatients.size(), 2u);
            EXPECT_EQ(helpBars(noToolHelp), 1);
            EXPECT_TRUE(touchesOn()) << "touches come back while she walks home";
            // She is mirrored while walking back.
            EXPECT_EQ(w.nurseBody->scaleX(), -1.0f);
            advance(2.05);
            EXPECT_EQ(w.nurseBody->position(), home);
            EXPECT_EQ(screenAs<WardScene>(), &w);
        }
    }
}

// Each ward shows its own patients only, laid from the left whatever bed they had before.
TEST_F(WardSceneTest, BedsAreFilledFromTheLeftWithTheWardsOwnPatients)
{
    using S = PatientState;
    struct Case {
        const char* name;
        std::function<engine::Ref<engine::Scene>()> make;
        std::vector<PatientState> states;
        // Indices into game().patients, in the expected bed order from the left.
        std::vector<std::size_t> inBeds;
        const char* bedFront;
    };
    const Case cases[] = {
        {"ward 1",
         [] { return Ward1Scene::scene(); },
         {S::InTreatment, S::InWard2, S::InWard1},
         {2},
         "2_Ward1/bed_front.png"},
        {"ward 2",
         [] { return Ward2Scene::scene(); },
         {S::InWard2, S::Lost, S::InWard1, S::InWard2, S::Cured, S::InWard2},
         {0, 3, 5},
         "3_Ward2/bed_front.png"},
        {"ward 2, none", [] { return Ward2Scene::scene(); }, {S::InWard1, S::InTreatment}, {}, "3_Ward2/bed_front.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setStates(c.states);
        WardScene& w = buildWard(c.make);
        ASSERT_EQ(w.bedPatients.size(), c.inBeds.size());
        engine::Size size = w.backgroundSize;
        for (std::size_t n = 0; n < c.inBeds.size(); ++n) {
            EXPECT_EQ(w.bedPatients[n]->patient, game().patients[c.inBeds[n]].get());
            engine::Vec2 place = w.bedPatients[n]->bedSprite->position();
            // Beds 0, 1 and 2 lie at 0.366, 0.586 and 0.806 of the width.
            EXPECT_NEAR(place.x, (0.366f + 0.22f * static_cast<float>(n)) * size.width, 0.01f);
            EXPECT_NEAR(place.y, 0.47f * size.height, 0.01f);
        }
        auto fronts = findImages(w.background.get(), c.bedFront);
        // All three bed fronts are there however many patients lie in the ward, even none.
        ASSERT_EQ(fronts.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_NEAR(fronts[i]->position().x, (0.365f + 0.215f * static_cast<float>(i)) * size.width, 0.01f);
            EXPECT_EQ(fronts[i]->zOrder(), WardScene::bedFrontZOrder);
        }
    }
}

TEST_F(WardSceneTest, ATouchBesideTheBedsOrOnAnEmptyBedDoesNothing)
{
    setStates({PatientState::InWard1});
    WardScene& w = buildWard();
    // With one patient only the leftmost bed is taken, so the third front belongs to an empty one.
    engine::Node* emptyBed = findImages(w.background.get(), "2_Ward1/bed_front.png")[2];
    tapNode(*emptyBed);
    tap(5, 5);
    EXPECT_EQ(w.selectedBed, -1);
    EXPECT_TRUE(touchesOn());
    // No running action means she has not set off.
    EXPECT_EQ(w.nurseBody->numberOfRunningActions(), 0);
}

}  // namespace
