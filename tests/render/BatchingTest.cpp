#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "MachineRequirement.h"
#include "RenderHarness.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

using namespace engine;
using testsupport::RenderHarness;

namespace {

// The same counts must come from the null renderer and the GLES2 one: batching lives in the
// base class.
class BatchingTest : public testsupport::EngineFixture, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        if (!GetParam()) return;
        std::string error;
        if (!RenderHarness::start({128, 96}, error))
            MEDIRUSH_SKIP_UNLESS_REQUIRED("MEDIRUSH_REQUIRE_GL", "no offscreen GL here: " << error);
    }
    void TearDown() override
    {
        EngineFixture::TearDown();
        RenderHarness::stop();
    }

    // 100 sprites of one picture, in a 10 x 10 grid under one scene.
    Ref<Scene> grid(std::vector<Ref<Sprite>>& sprites)
    {
        Ref<Scene> scene = Scene::create();
        for (int i = 0; i < 100; ++i) {
            Ref<Sprite> sprite = Sprite::create(RenderHarness::picture("quadrants.png"));
            sprite->setPosition(static_cast<float>(i % 10) * 12, static_cast<float>(i / 10) * 9);
            sprite->setScale(0.25f);
            scene->addChild(sprite);
            sprites.push_back(sprite);
        }
        return scene;
    }
};

}  // namespace

TEST_P(BatchingTest, SpritesSharingTextureAndBlendMakeOneDrawCall)
{
    std::vector<Ref<Sprite>> sprites;
    director().runWithScene(grid(sprites));
    frame();
    EXPECT_EQ(director().renderer().drawCallsLastFrame(), 1);
    EXPECT_EQ(director().renderer().quadsThisFrame(), 100u);
}

TEST_P(BatchingTest, AChangeOfStateInTheMiddleSplitsTheBatch)
{
    std::vector<Ref<Sprite>> sprites;
    director().runWithScene(grid(sprites));
    sprites[50]->setBlendFunc(BlendFunc::additive());
    frame();
    EXPECT_EQ(director().renderer().drawCallsLastFrame(), 3);
    sprites[50]->setBlendFunc(BlendFunc::premultiplied());
    sprites[20]->setTexture(Texture2D::createWithFile(RenderHarness::picture("hole.png")));
    frame();
    EXPECT_EQ(director().renderer().drawCallsLastFrame(), 3);
    sprites[20]->setVisible(false);
    frame();
    EXPECT_EQ(director().renderer().drawCallsLastFrame(), 1);
}

INSTANTIATE_TEST_SUITE_P(Renderers, BatchingTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Gles2" : "Null"; });
