/*
 * Checks the order in which a tree of nodes is drawn, and that the tree may change during a draw.
 * The nodes append their tags to one string in the fixture; drawn() empties it, visits from the
 * root and returns it, so a test compares a whole pass as text such as "0 2 1 ".
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "EngineFixture.h"
#include "engine/Node.h"
#include "engine/Renderer.h"

using namespace engine;

namespace {

// Records its tag when drawn, and may run a hook there (to change the tree mid-draw).
class RecordingNode : public Node {
public:
    static Ref<RecordingNode> create(std::string& log, int tag)
    {
        Ref<RecordingNode> node(new RecordingNode(log));
        node->setTag(tag);
        return node;
    }
    void draw(Renderer&, const VisitState&) override
    {
        log_ += std::to_string(tag()) + " ";
        if (onDraw) onDraw();
    }
    std::function<void()> onDraw;

private:
    explicit RecordingNode(std::string& log) : log_(log) {}
    std::string& log_;
};

class NodeVisitTest : public testsupport::EngineFixture {
protected:
    std::string drawn()
    {
        log.clear();
        NullRenderer renderer;
        root->visit(renderer, VisitState{});
        return log;
    }
    std::string log;
    // Declared after log because its initializer hands log to the node, which keeps a reference to
    // it and not a copy.
    Ref<RecordingNode> root = RecordingNode::create(log, 0);
};

}  // namespace

TEST_F(NodeVisitTest, DrawingOrderFollowsEveryChangeOfTheTree)
{
    Ref<RecordingNode> a = RecordingNode::create(log, 1), b = RecordingNode::create(log, 2),
                       c = RecordingNode::create(log, 3);
    root->addChild(a, 1);
    root->addChild(b, 0);
    // Children at z order 0 or above come after their parent, lowest first, so b at 0 precedes a
    // at 1. Negative ones, like c below, come before it.
    EXPECT_EQ(drawn(), "0 2 1 ");
    root->addChild(c, -1);
    EXPECT_EQ(drawn(), "3 0 2 1 ");
    root->reorderChild(a.get(), -2);
    EXPECT_EQ(drawn(), "1 3 0 2 ");
    b->setZOrder(-1);  // after c, which already stood at -1
    EXPECT_EQ(drawn(), "1 3 2 0 ");
    root->removeChild(c.get());
    EXPECT_EQ(drawn(), "1 2 0 ");
    root->removeAllChildren();
    EXPECT_EQ(drawn(), "0 ");
}

TEST_F(NodeVisitTest, RemovingSiblingsWhileDrawingFreesNothingBeingWalked)
{
    Ref<RecordingNode> a = RecordingNode::create(log, 1);
    root->addChild(a, 0);
    for (int i = 2; i <= 4; ++i) root->addChild(RecordingNode::create(log, i), 0);
    a->onDraw = [this]() { root->removeAllChildren(); };
    a.reset();                         // the tree holds the only references now
    EXPECT_EQ(drawn(), "0 1 2 3 4 ");  // this pass walks the children it started with
    EXPECT_EQ(drawn(), "0 ");
}
