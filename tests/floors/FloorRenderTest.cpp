#include "RenderFixture.h"
#include "RenderHarness.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/MenuItem.h"
#include "floors/LabScene.h"
#include "floors/LiftLayer.h"
#include "floors/Ward1Scene.h"
#include "floors/Ward2Scene.h"
#include "state/GameManager.h"
#include "state/SoundManager.h"

#include <gtest/gtest.h>

using testsupport::RenderHarness;

namespace {

// Floors drawn by the GLES2 renderer at half the pictures' size (a 384-pixel-high frame), so
// the references stay small; layout is in fractions, so it is the same at every size.
class FloorRenderTest : public testsupport::RenderFixture {
protected:
    engine::Size frameSize() const override { return {640, 384}; }
    void SetUp() override
    {
        RenderFixture::SetUp();
        if (IsSkipped()) return;
        engine::setLogToStderr(false);
        director().setContentScaleFactor(768.0f / frameSize().height);
        GameManager::resetForTests();
        SoundManager::resetForTests();
    }
    void TearDown() override
    {
        director().reset();
        GameManager::resetForTests();
        SoundManager::resetForTests();
        RenderFixture::TearDown();
    }

    GameManager& game() { return GameManager::sharedGameManager(); }
    BaseGameScene& floor() { return *static_cast<BaseGameScene*>(director().runningScene()->children().front().get()); }
    LiftLayer& lift() { return *floor().liftLayer; }
    /// Runs `scene` for the floor at `index` until its doors are open.
    void arriveOn(std::size_t index, const engine::Ref<engine::Scene>& scene)
    {
        game().player->currentFloor = game().floors[index].get();
        director().runWithScene(scene);
        advance(1.6);
    }
    void tapWorld(engine::Vec2 p) { tap(p.x, p.y); }
    void openChooser()
    {
        engine::Rect area = lift().callArea->boundingBox();
        tapWorld(lift().convertToWorldSpace({area.minX() + 4, area.maxY() - 4}));
    }
};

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
    auto lit = [bar] {
        return bar->getChildByTag(3)->isVisible() && bar->getChildByTag(3)->numberOfRunningActions() > 0 &&
               bar->getChildByTag(LiftLayer::downArrowTag)->isVisible();
    };
    int litFrames = 0;
    for (int i = 0; i < 30 && litFrames < 2; ++i) {
        frame();
        litFrames = lit() ? litFrames + 1 : 0;
    }
    engine::Image picture = RenderHarness::drawFrames(1, 0);
    ASSERT_TRUE(lit());
    EXPECT_FALSE(bar->getChildByTag(4)->isVisible()) << "the Lab's number went out when the ride began";
    EXPECT_TRUE(RenderHarness::matchesReference(picture, "floor_lift_ride"));
}

}  // namespace
