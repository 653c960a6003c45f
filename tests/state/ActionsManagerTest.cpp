/*
 * Runs the repeating scale and rotate actions on a node of a live scene and samples it as game
 * time advances. Tests add the action after the scene is running, then compare the node at moments
 * worked out from the leg lengths.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "state/ActionsManager.h"

namespace {

class ActionsManagerTest : public testsupport::EngineFixture {
protected:
    // A node on the running scene, so that its actions run.
    engine::Ref<engine::Node> runningNode()
    {
        engine::Ref<engine::Scene> scene = engine::Scene::create();
        engine::Ref<engine::Node> node = engine::Node::create();
        scene->addChild(node);
        director().runWithScene(scene);
        // A frame of zero length, so no game time has passed when the test adds its action.
        frame(0);
        return node;
    }
};

}  // namespace

TEST_F(ActionsManagerTest, ScalePulseGoesToTheThirdArgumentFirstAndNeverEnds)
{
    engine::Ref<engine::Node> node = runningNode();
    node->setScale(0.5f);
    // The first leg runs from the node's own 0.5 to 1.2 in one second, so halfway it is at (0.5 +
    // 1.2) / 2 = 0.85. After that it swings between 0.8 and 1.2 with a period of two seconds, so
    // the 100 seconds at the end are 50 whole periods and land on 1.2 again.
    node->runAction(ActionsManager::getRepeatingScaleAction(1.0f, 0.8f, 1.2f));
    advance(0.5);
    EXPECT_NEAR(node->scale(), 0.85f, 0.02f);
    advance(0.5);
    EXPECT_NEAR(node->scale(), 1.2f, 1e-3f);
    advance(1.0);
    EXPECT_NEAR(node->scale(), 0.8f, 1e-3f);
    advance(1.0);
    EXPECT_NEAR(node->scale(), 1.2f, 1e-3f);
    advance(100.0);
    EXPECT_NEAR(node->scale(), 1.2f, 1e-3f);
    EXPECT_EQ(node->numberOfRunningActions(), 1);
}

TEST_F(ActionsManagerTest, WobbleSwingsBothWaysAndComesBackToItsStart)
{
    engine::Ref<engine::Node> node = runningNode();
    node->setRotation(10);
    node->runAction(ActionsManager::getRepeatingRotateAction(0.5f, 5));
    // One swing is four legs of 0.5 s: 10 + 5, back to 10, 10 - 5, back to 10. Two swings are
    // listed so that drift from one repeat to the next would show.
    const float expected[] = {15, 10, 5, 10, 15, 10, 5, 10};
    for (float angle : expected) {
        advance(0.5);
        EXPECT_NEAR(node->rotation(), angle, 1e-3f) << "at " << director().totalTime() << " s";
    }
    EXPECT_EQ(node->numberOfRunningActions(), 1);
}

TEST_F(ActionsManagerTest, EachCallGivesANewAction)
{
    // Both results live until the comparison is done, so the second cannot reuse the first one's
    // address.
    EXPECT_NE(ActionsManager::getRepeatingScaleAction(1, 0.8f, 1).get(),
              ActionsManager::getRepeatingScaleAction(1, 0.8f, 1).get());
}
