#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "MachineRequirement.h"
#include "RenderFixture.h"
#include "RenderHarness.h"
#include "engine/Gles2Renderer.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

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

namespace {

class VertexStreamTest : public testsupport::RenderFixture {};

}  // namespace

// Quads written straight into mapped vertex buffers draw what copied batches draw: one batch of
// tinted sprites appended a quad at a time, outgrowing its first buffers (it goes out in parts
// until the buffers have grown), then a plain run reserving the rest.
TEST_F(VertexStreamTest, MappedBuffersDrawWhatCopiedBatchesDraw)
{
    Ref<Scene> scene = Scene::create();
    Ref<Texture2D> picture = Texture2D::createWithFile(RenderHarness::picture("quadrants.png"));
    for (int i = 0; i < 300; ++i) {
        Ref<Sprite> sprite = Sprite::createWithTexture(picture);
        sprite->setScale(0.125f);
        sprite->setPosition(static_cast<float>(i % 20) * 6 + 4, static_cast<float>(i / 20) * 6 + 4);
        if (i < 200) sprite->setColor(Color3B{static_cast<uint8_t>(i), 200, 255});
        scene->addChild(sprite);
    }
    director().runWithScene(scene);
    director().setRenderer(createGles2Renderer(false));
    const Image copied = RenderHarness::drawFrames(1);
    std::size_t lit = 0;
    for (std::size_t i = 0; i + 3 < copied.pixels().size(); i += 4)
        lit += copied.pixels()[i] != 0 || copied.pixels()[i + 1] != 0 || copied.pixels()[i + 2] != 0;
    EXPECT_GT(lit, 1000u);

    director().setRenderer(createGles2Renderer(true));
    for (int frame = 1; frame <= 8; ++frame) {
        EXPECT_TRUE(RenderHarness::drawFrames(1).pixels() == copied.pixels()) << "frame " << frame;
        EXPECT_EQ(director().renderer().drawCallsLastFrame(), 1);
        EXPECT_EQ(director().renderer().quadsThisFrame(), 300u);
    }
}
