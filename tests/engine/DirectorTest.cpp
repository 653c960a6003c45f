/*
 * Drives the engine's director through scene changes, pauses and key presses, and checks what
 * layers and nodes observe. Scenes are built around a layer that counts its life-cycle calls, and
 * the test keeps its own reference to that layer, so the counts stay readable after the director
 * drops the scene. Requests such as replacing a scene take effect only as frames are run, so the
 * order of request, frame and check matters. Frames step time by 1/60 s, which the expected counts
 * rely on.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Transition.h"

using namespace engine;

namespace {

class DirectorTest : public testsupport::EngineFixture {};

// Counts the calls it receives. The life-cycle overrides run the base version first, so the layer
// still behaves as a normal one while being counted.
struct LifeLayer : Layer {
    int entered = 0, exited = 0, finishedEntering = 0, keysBack = 0;
    void onEnter() override
    {
        Layer::onEnter();
        ++entered;
    }
    void onExit() override
    {
        Layer::onExit();
        ++exited;
    }
    void onEnterTransitionDidFinish() override
    {
        Layer::onEnterTransitionDidFinish();
        ++finishedEntering;
    }
    void keyBackClicked() override { ++keysBack; }
};

// Hands the layer back through the parameter, replacing whatever the caller's reference held. The
// keypad is enabled here because the transition test expects back keys to reach the layer.
Ref<Scene> sceneWith(Ref<LifeLayer>& layer)
{
    Ref<Scene> scene = Scene::create();
    layer = Ref<LifeLayer>(new LifeLayer());
    layer->init();
    layer->setKeypadEnabled(true);
    scene->addChild(layer);
    return scene;
}

}  // namespace

TEST_F(DirectorTest, ReplaceTakesEffectAtTheNextSafePoint)
{
    Ref<LifeLayer> first, second;
    // Running the first scene enters it at once, with no frame needed, unlike the replacement
    // below.
    director().runWithScene(sceneWith(first));
    EXPECT_EQ(first->entered, 1);
    Ref<Scene> next = sceneWith(second);
    director().replaceScene(next);
    EXPECT_NE(director().runningScene(), next.get());
    EXPECT_EQ(first->exited, 0);
    frame();
    EXPECT_EQ(director().runningScene(), next.get());
    EXPECT_EQ(first->exited, 1);
    EXPECT_EQ(second->entered, 1);
    EXPECT_EQ(second->finishedEntering, 1);
}

// The frame that puts a new scene in place does not also take the old one down: the old scene's
// nodes go at the start of the next frame, or at a reset.
TEST_F(DirectorTest, AnEndedSceneIsLetGoAtTheStartOfTheNextFrame)
{
    director().runWithScene(Scene::create());
    frame();
    const long nodes = Node::liveCount();
    director().replaceScene(Scene::create());
    frame();
    EXPECT_EQ(Node::liveCount(), nodes + 1) << "the old scene is still held";
    frame();
    EXPECT_EQ(Node::liveCount(), nodes);
    director().replaceScene(Scene::create());
    frame();
    director().reset();
    // Both scenes go: nodes + 1 are alive before the reset, and two fewer is nodes - 1.
    EXPECT_EQ(Node::liveCount(), nodes - 1) << "a reset lets go of the running and the ended scene";
}

// Each transition makes the new scene the running scene on the frame its duration is reached,
// not before; during it touches and keys are off and the old scene is still the content.
TEST_F(DirectorTest, TransitionsHandOverWhenTheirTimeIsUp)
{
    struct Case {
        const char* name;
        float duration;
        bool fade;
    };
    for (Case c :
         {Case{"fade 0.5 s", 0.5f, true}, Case{"fade 2 s", 2.0f, true}, Case{"rotate-and-zoom 1 s", 1.0f, false}}) {
        SCOPED_TRACE(c.name);
        // Drops the previous case's scenes, so that runWithScene starts afresh.
        director().reset();
        Ref<LifeLayer> first, second;
        director().runWithScene(sceneWith(first));
        Ref<Scene> next = sceneWith(second);
        Ref<Scene> transition = c.fade ? Ref<Scene>(TransitionFade::create(c.duration, next, colors::white))
                                       : Ref<Scene>(TransitionRotoZoom::create(c.duration, next));
        director().replaceScene(transition);
        frame();  // the transition starts
        EXPECT_EQ(director().runningScene(), transition.get());
        EXPECT_FALSE(director().touchDispatcher().isDispatchEnabled());
        director().handleKey(DeviceKey::Back);
        EXPECT_EQ(first->keysBack, 0);

        // Whole frames in the duration: 0.5 s gives 30, 2 s gives 120. The frame that started the
        // transition adds no time, so after 29 more a 0.5 s fade is still running, and the 30th
        // hands over.
        int frames = static_cast<int>(std::lround(c.duration * 60));
        for (int i = 0; i < frames - 1; ++i) frame();
        EXPECT_EQ(director().runningScene(), transition.get()) << "handed over a frame early";
        EXPECT_EQ(second->finishedEntering, 0);
        frame();
        EXPECT_EQ(director().runningScene(), next.get());
        EXPECT_EQ(second->entered, 1);
        EXPECT_EQ(second->finishedEntering, 1);
        EXPECT_EQ(first->exited, 1);
        EXPECT_TRUE(director().touchDispatcher().isDispatchEnabled());
        // The new scene must end upright and at full size, whatever the transition did to it on
        // the way.
        EXPECT_EQ(next->scale(), 1);
        EXPECT_EQ(next->rotation(), 0);
        director().handleKey(DeviceKey::Back);
        EXPECT_EQ(second->keysBack, 1);
    }
}

TEST_F(DirectorTest, FadeCoversTheScreenAtItsMidpoint)
{
    EXPECT_EQ(TransitionFade::coverOpacity(0), 0);
    // A quarter of the way is half of the rise to full cover: 255 / 2 = 127.5, rounded up to 128.
    EXPECT_EQ(TransitionFade::coverOpacity(0.25f), 128);
    EXPECT_EQ(TransitionFade::coverOpacity(0.5f), 255);
    EXPECT_EQ(TransitionFade::coverOpacity(1), 0);
}

TEST_F(DirectorTest, ASceneReplacedDuringATransitionEndsBothCleanly)
{
    Ref<LifeLayer> first, second, third;
    director().runWithScene(sceneWith(first));
    Ref<Scene> next = sceneWith(second);
    director().replaceScene(TransitionFade::create(1, next));
    // Half of the one-second fade, so the replacement arrives while both scenes are involved.
    advance(0.5);
    director().replaceScene(sceneWith(third));
    frame();
    EXPECT_EQ(first->exited, 1);
    EXPECT_EQ(second->entered, 1);
    EXPECT_EQ(second->exited, 1);
    EXPECT_EQ(third->entered, 1);
    // Runs past the moment the abandoned fade would have ended, to show that it does not enter its
    // target again.
    advance(1);
    EXPECT_EQ(second->entered, 1);
}

TEST_F(DirectorTest, PauseStopsTimeButFramesGoOn)
{
    Ref<LifeLayer> layer;
    director().runWithScene(sceneWith(layer));
    int fired = 0;
    layer->schedule("tick", [&](float) { ++fired; });
    frame();
    director().pause();
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(fired, 1);
    EXPECT_NEAR(director().totalTime(), 1.0 / 60, 1e-9);
    // One frame before the pause and ten during it: frames are counted while time stands still.
    EXPECT_EQ(director().frameCount(), 11u);
    director().resume();
    frame();
    // One more call, not eleven: paused frames are not made up for on resuming.
    EXPECT_EQ(fired, 2);
}

TEST_F(DirectorTest, NotificationNodeRunsOutsideTheScenes)
{
    Ref<LifeLayer> a, b;
    director().runWithScene(sceneWith(a));
    Ref<Node> banner = Node::create();
    director().setNotificationNode(banner);
    // The node runs as soon as it is set, without being added to a scene.
    EXPECT_TRUE(banner->isRunning());
    int fired = 0;
    banner->schedule("tick", [&](float) { ++fired; });
    director().replaceScene(sceneWith(b));
    advance(1);
    EXPECT_TRUE(banner->isRunning());
    // One call per frame for a second, with none lost on the frame that swaps the scenes.
    EXPECT_EQ(fired, 60);
}
