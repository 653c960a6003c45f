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
