#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/Renderer.h"
#include "engine/SharedNotificationNode.h"

namespace {

// Counts its visits, i.e. the frames it was drawn after.
class CountingNode : public engine::Node {
public:
    void visit(engine::Renderer&, const engine::VisitState&) override { ++visits; }
    int visits = 0;
};

using SharedNotificationNodeTest = testsupport::EngineFixture;

TEST_F(SharedNotificationNodeTest, EveryAttachedUserVisitsEachFrameUntilItDetaches)
{
    engine::Ref<CountingNode> banner(new CountingNode());
    engine::Ref<CountingNode> overlay(new CountingNode());
    engine::SharedNotificationNode::attach(banner);
    engine::SharedNotificationNode::attach(overlay);
    engine::SharedNotificationNode::attach(banner);  // once only
    frame();
    EXPECT_EQ(banner->visits, 1);
    EXPECT_EQ(overlay->visits, 1);
    EXPECT_TRUE(banner->isRunning());

    engine::SharedNotificationNode::detach(banner.get());
    frame();
    EXPECT_EQ(banner->visits, 1);
    EXPECT_EQ(overlay->visits, 2);
    EXPECT_FALSE(banner->isRunning());
    EXPECT_NE(director().notificationNode(), nullptr) << "another user still needs it";

    engine::SharedNotificationNode::detach(overlay.get());
    engine::SharedNotificationNode::detach(overlay.get());  // not attached any more: nothing
    EXPECT_EQ(director().notificationNode(), nullptr);
    EXPECT_FALSE(engine::SharedNotificationNode::isAttached(overlay.get()));
}

// The director forgets its notification node when it is reset; a user attaching again brings
// the shared node back.
TEST_F(SharedNotificationNodeTest, AttachingAgainAfterADirectorResetRestoresTheNode)
{
    engine::Ref<CountingNode> user(new CountingNode());
    engine::SharedNotificationNode::attach(user);
    director().reset();
    EXPECT_EQ(director().notificationNode(), nullptr);
    engine::SharedNotificationNode::attach(user);
    frame();
    EXPECT_EQ(user->visits, 1);
    engine::SharedNotificationNode::detach(user.get());
}

}  // namespace
