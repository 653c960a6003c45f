#include "FloorRenderFixture.h"
#include "RenderHarness.h"
#include "floors/LabScene.h"
#include "floors/PopupLayer.h"
#include "state/GameManager.h"

#include <gtest/gtest.h>

using testsupport::RenderHarness;

namespace {

class LabRenderTest : public FloorRenderFixture {};

}  // namespace

// The bandages' picker over the lab, fully slid in: three rows, the top one in view.
TEST_F(LabRenderTest, TheItemPickerOpen)
{
    arriveOn(3, LabScene::scene());
    engine::Ref<PopupLayer> popup =
        PopupLayer::createWith(nullptr, nullptr, {game().bandages.begin(), game().bandages.end()});
    floor().addChild(popup, 25);
    advance(1.1);
    EXPECT_TRUE(RenderHarness::matchesReference(RenderHarness::drawFrames(), "picker_open"));
}

// A treatment one second into its flight from the injection button to the nurse, tilted, over
// the lab with its table and bobbing buttons.
TEST_F(LabRenderTest, TheLabMidFlight)
{
    arriveOn(3, LabScene::scene());
    auto& lab = static_cast<LabScene&>(floor());
    engine::MenuItem* injection = nullptr;
    for (const auto& child : lab.labMenu->children())
        if (child->tag() == 2) injection = dynamic_cast<engine::MenuItem*>(child.get());
    ASSERT_TRUE(injection);
    engine::Rect button = injection->worldBoundingBox();
    tap(button.midX(), button.midY());
    advance(1.0);
    EXPECT_TRUE(RenderHarness::matchesReference(RenderHarness::drawFrames(), "lab_mid_flight"));
}
