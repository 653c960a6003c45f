#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "MachineRequirement.h"
#include "RenderFixture.h"
#include "RenderHarness.h"
#include "engine/Gles2Renderer.h"
#include "engine/LayerColor.h"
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

// Quads written straight into mapped vertex buffers draw what copied batches draw: a frame of
// many batches (pictures, blends and tints change along the way) that outgrows its first
// buffer, so that it goes out in parts until the buffers have grown; overlapping quads show
// any batch drawn out of order.
TEST_F(VertexStreamTest, MappedBuffersDrawWhatCopiedBatchesDraw)
{
    Ref<Scene> scene = Scene::create();
    Ref<Texture2D> quadrants = Texture2D::createWithFile(RenderHarness::picture("quadrants.png"));
    Ref<Texture2D> hole = Texture2D::createWithFile(RenderHarness::picture("hole.png"));
    constexpr int sprites = 1500;
    for (int i = 0; i < sprites; ++i) {
        Ref<Sprite> sprite = Sprite::createWithTexture((i / 100) % 3 == 2 ? hole : quadrants);
        sprite->setScale(0.125f);
        sprite->setPosition(static_cast<float>(i % 37) * 3 + 4, static_cast<float>((i * 7) % 83) + 4);
        if (i % 5 != 0) sprite->setColor(Color3B{static_cast<uint8_t>(i), static_cast<uint8_t>(i / 6), 255});
        if (i >= 700 && i < 760) sprite->setBlendFunc(BlendFunc::additive());
        scene->addChild(sprite);
    }
    director().runWithScene(scene);
    director().setRenderer(createGles2Renderer(false));
    const Image copied = RenderHarness::drawFrames(1);
    const int copiedCalls = director().renderer().drawCallsLastFrame();
    std::size_t lit = 0;
    for (std::size_t i = 0; i + 3 < copied.pixels().size(); i += 4)
        lit += copied.pixels()[i] != 0 || copied.pixels()[i + 1] != 0 || copied.pixels()[i + 2] != 0;
    EXPECT_GT(lit, 1000u);
    EXPECT_GT(copiedCalls, 10);

    director().setRenderer(createGles2Renderer(true));
    for (int frame = 1; frame <= 8; ++frame) {
        EXPECT_TRUE(RenderHarness::drawFrames(1).pixels() == copied.pixels()) << "frame " << frame;
        EXPECT_EQ(director().renderer().drawCallsLastFrame(), copiedCalls);
        EXPECT_EQ(director().renderer().quadsThisFrame(), static_cast<std::size_t>(sprites));
    }
}

namespace {

// Gives `victim` another picture when drawn, once armed: the victim's own picture, which
// nothing else holds, goes away in the middle of the frame that drew it.
class PictureSwapper : public Node {
public:
    static Ref<PictureSwapper> create(Ref<Sprite> victim, Ref<Texture2D> replacement)
    {
        Ref<PictureSwapper> swapper(new PictureSwapper);
        swapper->victim_ = std::move(victim);
        swapper->replacement_ = std::move(replacement);
        return swapper;
    }
    void arm() { armed_ = true; }
    void draw(Renderer&, const VisitState&) override
    {
        if (armed_) victim_->setTexture(replacement_);
        armed_ = false;
    }

private:
    Ref<Sprite> victim_;
    Ref<Texture2D> replacement_;
    bool armed_ = false;
};

}  // namespace

// A picture let go of in the frame that drew it is still drawn in that frame: once its batch
// has ended (a colour layer came between) and while its batch is still open. Both renderers'
// ways of sending batches are covered.
TEST_F(VertexStreamTest, APictureLetGoOfInTheFrameThatDrewItStillDraws)
{
    for (bool mapped : {false, true}) {
        SCOPED_TRACE(mapped ? "mapped" : "copied");
        director().setRenderer(createGles2Renderer(mapped));
        Ref<Texture2D> hole = Texture2D::createWithFile(RenderHarness::picture("hole.png"));
        Ref<Scene> scene = Scene::create();
        Ref<Sprite> ended =
            Sprite::createWithTexture(Texture2D::createWithFile(RenderHarness::picture("quadrants.png")));
        ended->setPosition(32, 48);
        Ref<LayerColor> between = LayerColor::create(Color4B{0, 0, 255, 255}, Size(8, 8));
        Ref<Sprite> open =
            Sprite::createWithTexture(Texture2D::createWithFile(RenderHarness::picture("quadrants.png")));
        open->setPosition(96, 48);
        Ref<PictureSwapper> swapEnded = PictureSwapper::create(ended, hole);
        Ref<PictureSwapper> swapOpen = PictureSwapper::create(open, hole);
        scene->addChild(ended);
        scene->addChild(between);
        scene->addChild(swapEnded);
        scene->addChild(open);
        scene->addChild(swapOpen);
        director().runWithScene(scene);
        const Image before = RenderHarness::drawFrames(1);
        swapEnded->arm();
        swapOpen->arm();
        EXPECT_TRUE(RenderHarness::drawFrames(1).pixels() == before.pixels());
        EXPECT_FALSE(RenderHarness::drawFrames(1).pixels() == before.pixels()) << "the pictures were not swapped";
    }
}
