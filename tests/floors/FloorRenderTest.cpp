/*
 * Draws floors and the result screen at a chosen moment and compares each picture with a stored
 * reference of a given name. The tests first write patients, pockets, lives or score into the
 * shared game state, then run the scene, then let a set time pass, and only then draw. Those times
 * are part of the expected picture: another wait shows another moment of the animations.
 */
#include "FloorRenderFixture.h"
#include "RenderHarness.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/MenuItem.h"
#include "floors/EndGameScene.h"
#include "floors/LabScene.h"
#include "floors/LiftLayer.h"
#include "floors/WaitingRoomScene.h"
#include "floors/Ward1Scene.h"
#include "floors/Ward2Scene.h"
#include "state/GameManager.h"
#include "state/SoundManager.h"

#include <gtest/gtest.h>

using testsupport::RenderHarness;

namespace {

// Patients 0 to `count` - 1 in `state`, each needing another treatment; the others away.
void placePatients(GameManager& game, PatientState state, std::size_t count)
{
    // The loop is bounded by the patients there are, so a larger `count` places them all. Away
    // patients get a treatment too, and the treatments repeat from the first when they run out.
    for (std::size_t i = 0; i < game.patients.size(); ++i) {
        game.patients[i]->state = i < count ? state : PatientState::Away;
        game.patients[i]->treatment = game.treatments[i % game.treatments.size()].get();
    }
}

class FloorRenderTest : public FloorRenderFixture {
protected:
    /// The result screen `seconds` after it was built for patient 1 in `state`.
    void showResult(PatientState state, double seconds)
    {
        // A count of 0 sends everyone away, which leaves patient 1 as the only one in `state`. It
        // has to come first, as it overwrites patient 1 as well.
        placePatients(game(), PatientState::Away, 0);
        game().patients[1]->state = state;
        game().player->lives = 2;
        game().player->score = 3;
        director().runWithScene(EndGameScene::scene());
        advance(seconds);
    }
};

}  // namespace

TEST_F(FloorRenderTest, AWardWithItsHud)
{
    game().player->score = 12;
    game().player->lives = 1;
    game().nursePockets[0]->fill(*game().treatments[2]);
    game().nursePockets[2]->fill(*game().treatments[5]);
    arriveOn(1, Ward1Scene::scene());
    EXPECT_TRUE(RenderHarness::matchesReference(RenderHarness::drawFrames(), "floor_ward_hud"));
}

TEST_F(FloorRenderTest, TheLiftChooserWithTheCurrentFloorDimmed)
{
    arriveOn(2, Ward2Scene::scene());
    openChooser();
    ASSERT_TRUE(lift().chooser);
    advance(0.8);
    EXPECT_TRUE(RenderHarness::matchesReference(RenderHarness::drawFrames(), "floor_lift_chooser"));
}

TEST_F(FloorRenderTest, TheClosedDoorsCountTheFloors)
{
    arriveOn(3, LabScene::scene());
    openChooser();
    ASSERT_TRUE(lift().chooser);
    // The buttons sit two levels below the chooser. Tag 0 is the floor's index, and an item that
    // is no MenuItem leaves null for the assertion below.
    engine::MenuItem* waitingRoom = nullptr;
    for (const auto& child : lift().chooser->children())
        for (const auto& item : child->children())
            if (item->tag() == 0) waitingRoom = dynamic_cast<engine::MenuItem*>(item.get());
    ASSERT_TRUE(waitingRoom);
    engine::Rect button = waitingRoom->worldBoundingBox();
    tap(button.midX(), button.midY());
    advance(1.0);
    // The second frame on which the passing floor 3 and the down arrow are both lit: inside both
    // blinks' shown halves, clear of a half's exact boundary, which rounding may tip either way.
    engine::Node* bar = lift().numberBar.get();
    ASSERT_TRUE(bar);
    // The bar's tags are one above the floor indices: the Lab is index 3 but tag 4, so tag 3 is
    // Ward 2. Being visible is not enough, the number must also have an action running.
    auto lit = [bar] {
        return bar->getChildByTag(3)->isVisible() && bar->getChildByTag(3)->numberOfRunningActions() > 0 &&
               bar->getChildByTag(LiftLayer::downArrowTag)->isVisible();
    };
    int litFrames = 0;
    // An unlit frame sets the count back: lit, unlit, lit, lit counts 1, 0, 1, 2 and stops.
    for (int i = 0; i < 30 && litFrames < 2; ++i) {
        frame();
        litFrames = lit() ? litFrames + 1 : 0;
    }
    engine::Image picture = RenderHarness::drawFrames(1, 0);
    // Asked again after drawing, so a search that ended unlit fails here and not as a puzzling
    // picture difference.
    ASSERT_TRUE(lit());
    EXPECT_FALSE(bar->getChildByTag(4)->isVisible()) << "the Lab's number went out when the ride began";
    EXPECT_TRUE(RenderHarness::matchesReference(picture, "floor_lift_ride"));
}

TEST_F(FloorRenderTest, AWaitingRoomWithSixSeatedPatients)
{
    placePatients(game(), PatientState::Waiting, 6);
    arriveOn(0, WaitingRoomScene::scene());
    EXPECT_TRUE(RenderHarness::matchesReference(RenderHarness::drawFrames(), "floor_waiting_room_six"));
}

TEST_F(FloorRenderTest, AFullWardWithItsTreatmentBubbles)
{
    placePatients(game(), PatientState::InWard2, 3);
    // Index, scene and patient state are given separately and must agree: 2, Ward2Scene and
    // InWard2.
    arriveOn(2, Ward2Scene::scene());
    EXPECT_TRUE(RenderHarness::matchesReference(RenderHarness::drawFrames(), "floor_ward_full"));
}

TEST_F(FloorRenderTest, TheResultScreenAfterACureWhenTheBadgeHasLanded)
{
    showResult(PatientState::Cured, 5.5);
    EXPECT_TRUE(RenderHarness::matchesReference(RenderHarness::drawFrames(), "result_cured"));
}

TEST_F(FloorRenderTest, TheResultScreenAfterALossWithTheHeartOnTheAngel)
{
    showResult(PatientState::Lost, 0.45);
    EXPECT_TRUE(RenderHarness::matchesReference(RenderHarness::drawFrames(), "result_lost"));
}
