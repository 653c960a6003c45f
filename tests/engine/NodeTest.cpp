#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "EngineFixture.h"
#include "engine/Node.h"
#include "engine/Scene.h"

using namespace engine;

namespace {

class NodeTest : public testsupport::EngineFixture {};

// Rotations go through sine and cosine, which in floating point miss exact values such as 0 at
// 90°, so points are compared with a tolerance.
void expectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-3f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

}  // namespace

TEST_F(NodeTest, ChildrenDrawByZThenInsertionOrder)
{
    Ref<Node> root = Node::create();
    Ref<Node> a = Node::create(), b = Node::create(), c = Node::create(), d = Node::create();
    root->addChild(a, 1);
    root->addChild(b, 0);
    root->addChild(c, 1);
    root->addChild(d, -1);
    // `a` and `c` share z 1 and keep the order in which they were added, behind `d` at -1 and `b`
    // at 0.
    EXPECT_EQ(root->sortedChildren(), (std::vector<Node*>{d.get(), b.get(), a.get(), c.get()}));

    // Reordering puts a child after those already at its new z.
    root->reorderChild(a.get(), 0);
    // The list looks unchanged, but `a` now shares z 0 with `b` and stands behind it as the later
    // arrival.
    EXPECT_EQ(root->sortedChildren(), (std::vector<Node*>{d.get(), b.get(), a.get(), c.get()}));
    root->reorderChild(b.get(), 1);
    // `b` joins z 1 behind `c`, although it was added to the parent before it.
    EXPECT_EQ(root->sortedChildren(), (std::vector<Node*>{d.get(), a.get(), c.get(), b.get()}));
}

// A node's drawing-order key, found from it up to the root, sorts as the walk over the whole
// tree orders the nodes: children of negative z before their parent, the rest after, nested
// levels, equal z by insertion; hidden subtrees and nodes outside the root have no key.
TEST_F(NodeTest, DrawOrderKeysSortAsTheTreeDraws)
{
    Ref<Node> root = Node::create();
    std::vector<Ref<Node>> nodes{root};
    // Three levels, each node's children at z -2, 1, -1, 0, 1 (added in that order).
    for (std::size_t parent = 0; nodes.size() < 1 + 5 + 25 + 125; ++parent)
        for (int z : {-2, 1, -1, 0, 1}) {
            Ref<Node> child = Node::create();
            nodes[parent]->addChild(child, z);
            nodes.push_back(child);
        }
    nodes[3]->setVisible(false);   // a subtree of the first level
    nodes[40]->setVisible(false);  // a leaf
    Ref<Node> outside = Node::create();
    outside->addChild(Node::create());
    nodes.push_back(outside->children().front());

    for (bool skipHidden : {true, false}) {
        SCOPED_TRACE(skipHidden ? "hidden skipped" : "hidden kept");
        std::vector<std::pair<std::vector<uint32_t>, Node*>> keyed;
        for (const Ref<Node>& node : nodes) {
            std::vector<uint32_t> key;
            if (node->drawOrderKey(*root, skipHidden, key)) keyed.emplace_back(key, node.get());
        }
        std::sort(keyed.begin(), keyed.end());
        std::vector<Node*> byKey;
        for (const auto& entry : keyed) byKey.push_back(entry.second);
        EXPECT_EQ(byKey, root->subtreeInDrawOrder(skipHidden));
    }
    std::vector<uint32_t> key;
    EXPECT_FALSE(nodes[3]->children().front()->drawOrderKey(*root, true, key)) << "under a hidden node";
    EXPECT_FALSE(nodes.back()->drawOrderKey(*root, false, key)) << "outside the root";
}

TEST_F(NodeTest, TagsAndParents)
{
    Ref<Node> root = Node::create();
    Ref<Node> child = Node::create();
    // The second argument is the z order and the third is the tag.
    root->addChild(child, 0, 7);
    EXPECT_EQ(root->getChildByTag(7), child.get());
    EXPECT_EQ(root->getChildByTag(8), nullptr);
    EXPECT_EQ(child->parent(), root.get());
    child->removeFromParent();
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_TRUE(root->children().empty());
    // The parent gave up its reference on removal, which leaves the local one.
    EXPECT_EQ(child->referenceCount(), 1);
}

// World conversions under parents that are moved, scaled, rotated and skewed: each case gives a
// node's world transform, a point in node space and where it must land in the window.
TEST_F(NodeTest, ConvertsBetweenNodeAndWorldSpace)
{
    struct Case {
        const char* name;
        Vec2 parentPosition;
        float parentScaleX, parentScaleY, parentRotation, parentSkewX, parentSkewY;
        Vec2 childPosition;
        Vec2 nodePoint;
        Vec2 worldPoint;
    };
    // In the scaled case x is 100 + 2 * (10 + 1) = 122 and y is 50 + 3 * (20 + 1) = 113. In the
    // rotated and scaled case (5 + 1) * 2 = 12 lies along +x, and the quarter turn clockwise takes
    // it to (0, -12).
    const Case cases[] = {
        {"moved", {100, 50}, 1, 1, 0, 0, 0, {10, 20}, {0, 0}, {110, 70}},
        {"scaled", {100, 50}, 2, 3, 0, 0, 0, {10, 20}, {1, 1}, {122, 113}},
        // Rotation is clockwise: +90° turns the child's +x into the window's −y.
        {"rotated", {100, 100}, 1, 1, 90, 0, 0, {10, 0}, {0, 0}, {100, 90}},
        {"rotated and scaled", {0, 0}, 2, 2, 90, 0, 0, {5, 0}, {1, 0}, {0, -12}},
        // Skew x of 45° shears x by y.
        {"skewed x", {0, 0}, 1, 1, 0, 45, 0, {0, 10}, {0, 0}, {10, 10}},
        {"skewed y", {0, 0}, 1, 1, 0, 0, 45, {10, 0}, {0, 0}, {10, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ref<Node> parent = Node::create();
        parent->setAnchorPoint({0, 0});
        parent->setPosition(c.parentPosition);
        parent->setScaleX(c.parentScaleX);
        parent->setScaleY(c.parentScaleY);
        parent->setRotation(c.parentRotation);
        parent->setSkewX(c.parentSkewX);
        parent->setSkewY(c.parentSkewY);
        Ref<Node> child = Node::create();
        child->setPosition(c.childPosition);
        parent->addChild(child);
        expectNear(child->convertToWorldSpace(c.nodePoint), c.worldPoint);
        // Runs the same pair of points backwards, so the inverse transform is checked against the
        // table as well.
        expectNear(child->convertToNodeSpace(c.worldPoint), c.nodePoint);
    }
}

TEST_F(NodeTest, AnchorPlacesContentAroundThePosition)
{
    Ref<Node> node = Node::create();
    node->setContentSize({100, 40});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(200, 100);
    // Half the size lies on each side of the position: 200 - 50 = 150 and 100 - 20 = 80.
    EXPECT_EQ(node->boundingBox(), Rect(150, 80, 100, 40));
    node->setScale(2);
    // Scaling works about the anchor, so the centre stays at (200, 100) and the corner moves out
    // to 200 - 100 = 100 and 100 - 40 = 60.
    EXPECT_EQ(node->boundingBox(), Rect(100, 60, 200, 80));
    // Rotated a quarter turn about its centre, the box swaps width and height.
    node->setScale(1);
    node->setRotation(90);
    Rect box = node->boundingBox();
    EXPECT_NEAR(box.size.width, 40, 1e-3);
    EXPECT_NEAR(box.size.height, 100, 1e-3);
    EXPECT_NEAR(box.midX(), 200, 1e-3);
    EXPECT_NEAR(box.midY(), 100, 1e-3);
    // Ignoring the anchor for position, the position names the bottom-left corner.
    node->setRotation(0);
    node->setIgnoreAnchorPointForPosition(true);
    EXPECT_EQ(node->boundingBox(), Rect(200, 100, 100, 40));
}

TEST_F(NodeTest, OpacityAndColourCascadeOnlyWhereAsked)
{
    Ref<Node> parent = Node::create();
    Ref<Node> child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    parent->setColor({255, 0, 128});
    child->setOpacity(128);
    // Cascading is off unless asked for, so the child shows its own values and nothing of its
    // parent's.
    EXPECT_EQ(child->displayedOpacity(), 128);
    EXPECT_EQ(child->displayedColor(), colors::white);
    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    // The two opacities multiply as fractions of 255: 128 * 128 / 255 is about 64. Switching the
    // cascade on also takes in values that were set before.
    EXPECT_EQ(child->displayedOpacity(), 64);
    EXPECT_EQ(child->displayedColor(), (Color3B{255, 0, 128}));
}

TEST_F(NodeTest, CleanupStopsTimersOfTheWholeSubtree)
{
    director().runWithScene(Scene::create());
    Scene* scene = director().runningScene();
    Ref<Node> parent = Node::create();
    Ref<Node> child = Node::create();
    parent->addChild(child);
    scene->addChild(parent);
    int parentFired = 0, childFired = 0;
    // Both nodes use the same key, which must not clash because timers are kept per node. With no
    // interval given, they fire once a frame.
    parent->schedule("tick", [&](float) { ++parentFired; });
    child->schedule("tick", [&](float) { ++childFired; });
    frame();
    EXPECT_EQ(parentFired, 1);
    EXPECT_EQ(childFired, 1);

    // Removed without clean-up: paused while out of the scene, running again once back.
    parent->removeFromParent(false);
    frame();
    EXPECT_EQ(parentFired, 1);
    scene->addChild(parent);
    frame();
    EXPECT_EQ(parentFired, 2);
    EXPECT_EQ(childFired, 2);

    // Clean-up drops the timers of the node and its descendants, so putting the subtree back into
    // the scene starts nothing again.
    parent->removeFromParent(true);
    scene->addChild(parent);
    frame();
    EXPECT_EQ(parentFired, 2);
    EXPECT_EQ(childFired, 2);
}

TEST_F(NodeTest, TimersOfNodesOutsideTheSceneWaitUntilTheyEnter)
{
    director().runWithScene(Scene::create());
    Ref<Node> node = Node::create();
    int fired = 0;
    node->scheduleOnce(
        "once", [&](float) { ++fired; }, 0.5f);
    // A whole second passes outside the scene, twice the delay, and none of it may count towards
    // the timer.
    advance(1);
    EXPECT_EQ(fired, 0);
    director().runningScene()->addChild(node);
    // Stops one frame short of the delay: 29 of the 30 frames in half a second. The next frame()
    // must then fire it.
    advance(0.5 - 1.0 / 60);
    EXPECT_EQ(fired, 0);
    frame();
    EXPECT_EQ(fired, 1);
    // Lets time for two more delays go by, to show that the timer does not repeat.
    advance(1);
    EXPECT_EQ(fired, 1);
}

TEST_F(NodeTest, RemovingAChildWhileTheTreeIsDrawnIsSafe)
{
    // A child whose draw removes its sibling (and so drops the last reference to it).
    struct Remover : Node {
        Node* victim = nullptr;
        void draw(Renderer&, const VisitState&) override
        {
            if (victim) victim->removeFromParent();
            // The node may be destroyed by its removal, so the pointer is cleared and a later draw
            // does not use it again.
            victim = nullptr;
        }
    };
    director().runWithScene(Scene::create());
    Ref<Remover> remover(new Remover());
    Node* victim = nullptr;
    {
        // This reference ends with the block, which leaves the scene as the victim's only owner.
        Ref<Node> v = Node::create();
        victim = v.get();
        // Added first at the same z, so it draws before its sibling and removes it while the scene
        // still has that child ahead in its pass.
        director().runningScene()->addChild(remover);
        director().runningScene()->addChild(v);
    }
    remover->victim = victim;
    frame();
    EXPECT_EQ(director().runningScene()->children().size(), 1u);
}

TEST_F(NodeTest, AChildThatRemovesItsSiblingOnEnteringOrLeavingIsSafeHoweverManyChildren)
{
    // The first child drops the last reference to the last one as the scene enters, and again
    // to the one before it as the scene leaves: the walk goes on over the children it started
    // with, passes the removed ones over and touches nothing freed (the sanitizers watch).
    struct Remover : Node {
        Node* onEntering = nullptr;
        Node* onLeaving = nullptr;
        void onEnter() override
        {
            Node::onEnter();
            if (onEntering) onEntering->removeFromParent();
        }
        void onExit() override
        {
            Node::onExit();
            if (onLeaving) onLeaving->removeFromParent();
        }
    };
    for (int count : {3, 40}) {
        SCOPED_TRACE(count);
        Ref<Scene> scene = Scene::create();
        Ref<Remover> remover(new Remover());
        scene->addChild(remover);
        std::vector<Node*> others;
        for (int i = 1; i < count; ++i) {
            Ref<Node> child = Node::create();
            scene->addChild(child);
            others.push_back(child.get());
        }
        remover->onEntering = others.back();
        remover->onLeaving = others[others.size() - 2];
        director().runWithScene(scene);
        frame();
        ASSERT_EQ(scene->children().size(), static_cast<std::size_t>(count - 1));
        for (std::size_t i = 0; i + 1 < others.size(); ++i) EXPECT_TRUE(others[i]->isRunning()) << i;
        std::vector<Node*> stayed(others.begin(), others.end() - 2);
        director().replaceScene(Scene::create());
        frame();
        ASSERT_EQ(scene->children().size(), static_cast<std::size_t>(count - 2));
        EXPECT_FALSE(remover->isRunning());
        for (Node* n : stayed) EXPECT_FALSE(n->isRunning());
    }
}
