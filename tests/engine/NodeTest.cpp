#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/Node.h"

using namespace engine;

class NodeTest : public testsupport::EngineFixture {};

TEST_F(NodeTest, ChildrenDrawByZThenInsertionOrder)
{
    Ref<Node> root = Node::create();
    Ref<Node> a = Node::create(), b = Node::create(), c = Node::create(), d = Node::create();
    root->addChild(a, 1);
    root->addChild(b, 0);
    root->addChild(c, 1);
    root->addChild(d, -1);
    std::vector<Node*> order = root->sortedChildren();
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(order[0], d.get());
    EXPECT_EQ(order[1], b.get());
    EXPECT_EQ(order[2], a.get());
    EXPECT_EQ(order[3], c.get());
}
