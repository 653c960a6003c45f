/*
 * Checks render textures in two settings: with a real GL renderer, by comparing pixels, and on the
 * plain engine fixture, where no pixels exist and only sizes, counts and log lines can be checked.
 * The pixel tests draw nodes into a texture between a begin and an end, then look at it on screen,
 * as an image read back, or after the GL context has been lost. Two of them share one scene, whose
 * texture is filled once while the scene is built and not redrawn each frame.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "RenderFixture.h"
#include "engine/LayerColor.h"
#include "engine/Log.h"
#include "engine/RenderTexture.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"

using namespace engine;
using testsupport::RenderHarness;

namespace {

// The result is source × 0 + destination × source alpha: the source's colour never shows, its
// alpha only scales what is there. Over opaque black, a source alpha of 0.25 leaves a quarter of
// the darkness, and 0 clears it fully.
constexpr BlendFunc erase{blend::zero, blend::srcAlpha};

// A striped background, and over it a render texture of darkness with a hole erased in it and
// the quadrants added on top.
Ref<Scene> darknessWithHole(Ref<RenderTexture>& out)
{
    Ref<Scene> scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B{200, 180, 40, 255}));
    for (int i = 0; i < 4; ++i) {
        auto stripe = LayerColor::create(Color4B{30, 90, 200, 255}, Size(8, 96));
        stripe->setPosition(16.0f + 32 * i, 0);
        scene->addChild(stripe);
    }
    Ref<RenderTexture> rt = RenderTexture::create(96, 64);
    rt->setPosition(64, 48);
    scene->addChild(rt, 1);

    Ref<LayerColor> darkness = LayerColor::create(Color4B{0, 0, 0, 255}, Size(96, 64));
    Ref<Sprite> hole = Sprite::create(RenderHarness::picture("hole.png"));
    hole->setBlendFunc(erase);
    hole->setPosition(60, 32);
    hole->setScale(1.5f);
    Ref<Sprite> added = Sprite::create(RenderHarness::picture("quadrants.png"));
    added->setBlendFunc(BlendFunc::additive());
    added->setPosition(20, 44);
    // The order matters: the hole can only erase darkness already drawn, and the quadrants come
    // last so that the erasing cannot touch them. The three nodes are in no scene, so their
    // positions count within the 96 × 64 texture.
    rt->beginWithClear(0, 0, 0, 0);
    rt->drawNode(*darkness);
    rt->drawNode(*hole);
    rt->drawNode(*added);
    rt->end();
    out = rt;
    return scene;
}

class RenderTextureTest : public testsupport::RenderFixture {};
class RenderTextureWithoutPixelsTest : public testsupport::EngineFixture {};

}  // namespace

TEST_F(RenderTextureTest, ErasingAndAddingBlendsAgainstWhatTheTextureHolds)
{
    Ref<RenderTexture> rt;
    director().runWithScene(darknessWithHole(rt));
    EXPECT_TRUE(RenderHarness::matchesReference(RenderHarness::drawFrames(), "render_texture_hole"));
}

TEST_F(RenderTextureTest, NewImageIsUprightWithStraightAlphaAtTheScaledSize)
{
    // At a scale of 2, the 16 × 8 points of the texture become 32 × 16 pixels, while its content
    // size stays in points.
    director().setContentScaleFactor(2);
    Ref<RenderTexture> rt = RenderTexture::create(16, 8);
    ASSERT_TRUE(rt);
    EXPECT_EQ(rt->contentSize(), Size(16, 8));
    auto top = LayerColor::create(Color4B{255, 0, 0, 255}, Size(16, 4));
    // The layer fills points 4 to 8 from the bottom, which are rows 0 to 7 of the image counted
    // from the top. Row 1 must therefore be red and row 14 the cleared colour; an upside-down
    // image would swap them.
    top->setPosition(0, 4);
    rt->beginWithClear(0, 0, 1, 0.5f);
    rt->drawNode(*top);
    rt->end();

    Image image = rt->newImage();
    ASSERT_EQ(image.width(), 32);
    ASSERT_EQ(image.height(), 16);
    auto pixel = [&](int x, int y) {
        // Four bytes a pixel, rows of 32 pixels as asserted above: pixel (5, 1) starts at byte (32
        // + 5) × 4 = 148.
        const uint8_t* p = image.pixels().data() + (static_cast<std::size_t>(y) * 32 + x) * 4;
        return Color4B{p[0], p[1], p[2], p[3]};
    };
    EXPECT_EQ(pixel(5, 1), (Color4B{255, 0, 0, 255}));  // top rows first
    Color4B cleared = pixel(5, 14);
    EXPECT_EQ(cleared.r, 0);
    EXPECT_NEAR(cleared.b, 255, 2);  // not darkened by its own alpha
    // Half of 255 is 127.5, which may be stored as 127 or 128.
    EXPECT_NEAR(cleared.a, 128, 1);

    std::string file = (dataDir / "rt.png").string();
    ASSERT_TRUE(rt->saveToFile(file));
    Image saved;
    ASSERT_TRUE(saved.loadFile(file));
    // PNG is lossless, so the file must give back exactly the same bytes.
    EXPECT_EQ(saved.pixels(), image.pixels());
}

TEST_F(RenderTextureTest, ContentComesBackAfterTheContextIsLost)
{
    Ref<RenderTexture> rt;
    director().runWithScene(darknessWithHole(rt));
    Image before = RenderHarness::drawFrames();
    // Must come while the old context still lives: its textures die with it, and nothing in the
    // scene would draw the darkness and its hole again.
    director().renderer().preserveRenderTargets();
    std::string error;
    ASSERT_TRUE(RenderHarness::loseContext(error)) << error;
    Image after = RenderHarness::drawFrames();
    EXPECT_EQ(after.pixels(), before.pixels());
}

// A new render texture is transparent before anything is drawn into it.
TEST_F(RenderTextureTest, ANewTargetShowsWhatIsBehindIt)
{
    Ref<Scene> scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B{200, 180, 40, 255}));
    director().runWithScene(scene);
    const Image behind = RenderHarness::drawFrames();
    // GL leaves the contents of newly allocated texture storage undefined, so an uncleared target
    // could show stray pixels over the background.
    Ref<RenderTexture> fresh = RenderTexture::create(96, 64);
    fresh->setPosition(64, 48);
    scene->addChild(fresh);
    EXPECT_EQ(RenderHarness::drawFrames().pixels(), behind.pixels());
}

TEST_F(RenderTextureWithoutPixelsTest, IsANodeOfItsSizeThatDrawsNothing)
{
    Ref<RenderTexture> rt = RenderTexture::create(50, 40);
    ASSERT_TRUE(rt);
    EXPECT_EQ(rt->contentSize(), Size(50, 40));
    Ref<Sprite> sprite = Sprite::create("no/such/picture.png");
    rt->beginWithClear(0, 0, 0, 1);
    rt->drawNode(*sprite);
    rt->end();
    rt->clear(1, 1, 1, 1);
    // Back at zero, the begin and end were balanced and later drawing goes to the screen again.
    EXPECT_EQ(director().renderer().renderTargetDepth(), 0u);
    EXPECT_TRUE(rt->newImage().empty());
    // Drops the lines logged so far, so that the count below belongs to the failed save alone.
    takeLogLines();
    EXPECT_FALSE(rt->saveToFile("rt.png"));
    EXPECT_EQ(takeLogLines().size(), 1u);

    Ref<Scene> scene = Scene::create();
    scene->addChild(rt);
    director().runWithScene(scene);
    frame();
    EXPECT_EQ(director().renderer().drawCallsLastFrame(), 1);
}

TEST_F(RenderTextureWithoutPixelsTest, RefusesAnEmptySize)
{
    takeLogLines();
    // One bad side is enough, whether zero or negative; each refusal returns null and logs one
    // line.
    EXPECT_FALSE(RenderTexture::create(0, 10));
    EXPECT_FALSE(RenderTexture::create(10, -1));
    EXPECT_EQ(takeLogLines().size(), 2u);
}
