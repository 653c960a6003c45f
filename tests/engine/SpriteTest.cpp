#include <gtest/gtest.h>

#include <algorithm>

#include "EngineFixture.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

using namespace engine;

namespace {

class SpriteTest : public testsupport::EngineFixture {
protected:
    std::string fixture(const char* name) { return std::string(MEDIRUSH_TEST_DATA_DIR) + "/images/" + name; }
};

int linesNaming(const std::vector<std::string>& lines, const std::string& file)
{
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [&](const std::string& l) { return l.find(file) != std::string::npos; }));
}

}  // namespace

TEST_F(SpriteTest, ContentSizeComesFromTheImageAndTheContentScale)
{
    // 48 × 24 pixels: at a factor of 0.5 pixels per point the sprite is 96 × 48 points.
    struct Case {
        float factor;
        Size size;
    };
    for (Case c : {Case{1, {48, 24}}, Case{0.5f, {96, 48}}, Case{2, {24, 12}}}) {
        director().setContentScaleFactor(c.factor);
        TextureCache::instance().removeAllTextures();
        Ref<Sprite> sprite = Sprite::create(fixture("fixture_48x24.png"));
        ASSERT_TRUE(sprite->texture());
        EXPECT_EQ(sprite->contentSize(), c.size);
        EXPECT_EQ(sprite->texture()->pixelsWide(), 48);
    }
}

TEST_F(SpriteTest, AMissingOrBrokenPictureGivesAnEmptySpriteAndOneLogLine)
{
    for (const std::string& file : {fixture("no_such_file.png"), fixture("not_a_picture.png")}) {
        SCOPED_TRACE(file);
        takeLogLines();
        Ref<Sprite> sprite = Sprite::create(file);
        ASSERT_TRUE(sprite);
        EXPECT_EQ(sprite->texture(), nullptr);
        EXPECT_EQ(sprite->contentSize(), Size());
        EXPECT_EQ(linesNaming(takeLogLines(), file), 1);

        director().runWithScene(Scene::create());
        director().runningScene()->addChild(sprite);
        frame();
        EXPECT_EQ(director().renderer().drawCallsLastFrame(), 0);
        director().reset();
    }
}

TEST_F(SpriteTest, SpritesOfOneTextureAndBlendBatchIntoOneDrawCall)
{
    director().runWithScene(Scene::create());
    for (int i = 0; i < 100; ++i) {
        Ref<Sprite> sprite = Sprite::create(fixture("fixture_48x24.png"));
        sprite->setPosition(float(i * 5), float(i * 3));
        sprite->setRotation(float(i));
        director().runningScene()->addChild(sprite);
    }
    frame();
    EXPECT_EQ(director().renderer().drawCallsLastFrame(), 1);

    // A different blend function in the middle splits the batch in three.
    auto* middle = static_cast<Sprite*>(director().runningScene()->children()[50].get());
    middle->setBlendFunc(BlendFunc::additive());
    frame();
    EXPECT_EQ(director().renderer().drawCallsLastFrame(), 3);
}

TEST_F(SpriteTest, TheQuadFollowsTheRectTheFlipsTheTextureAndTheTint)
{
    Image pixels;
    pixels.assign(48, 24, std::vector<uint8_t>(48 * 24 * 4, 255));
    Ref<Texture2D> wide = Texture2D::createWithImage(pixels);
    pixels.assign(16, 16, std::vector<uint8_t>(16 * 16 * 4, 255));
    Ref<Texture2D> square = Texture2D::createWithImage(pixels);
    Ref<Sprite> sprite = Sprite::createWithTexture(wide, Rect(12, 6, 24, 12));
    VisitState moved;
    moved.parentToWorld = AffineTransform::translation(100, 50);

    struct Expected {
        float u0, v0, u1, v1;  // bottom-left and top-right texture coordinates
        Vec2 topRight;
    };
    auto check = [&](const char* step, Expected e) {
        SCOPED_TRACE(step);
        Quad q = sprite->quadFor(moved);
        EXPECT_EQ(Vec2(q.bottomLeft.x, q.bottomLeft.y), Vec2(100, 50));
        EXPECT_EQ(Vec2(q.topRight.x, q.topRight.y), e.topRight);
        EXPECT_FLOAT_EQ(q.bottomLeft.u, e.u0);
        EXPECT_FLOAT_EQ(q.bottomLeft.v, e.v0);
        EXPECT_FLOAT_EQ(q.topRight.u, e.u1);
        EXPECT_FLOAT_EQ(q.topRight.v, e.v1);
        EXPECT_EQ(q.topLeft.u, q.bottomLeft.u);
        EXPECT_EQ(q.bottomRight.v, q.bottomLeft.v);
    };
    // Each change after the first quad must show in the next one, whatever was worked out before.
    check("part of the picture", {0.25f, 0.75f, 0.75f, 0.25f, Vec2(124, 62)});
    sprite->setTextureRect(Rect(0, 0, 48, 24));
    check("the whole picture", {0, 1, 1, 0, Vec2(148, 74)});
    sprite->setFlipX(true);
    check("flipped", {1, 1, 0, 0, Vec2(148, 74)});
    sprite->setFlipX(false);
    sprite->setTexture(square);
    check("another texture", {0, 1, 1, 0, Vec2(116, 66)});
    sprite->setTextureRect(Rect(8, 0, 8, 8));
    check("part of that one", {0.5f, 0.5f, 1, 0, Vec2(108, 58)});

    // Untinted and opaque: white; tinted or faded: the tint, scaled by the opacity for
    // premultiplied pictures.
    EXPECT_EQ(sprite->quadFor(moved).topLeft.color, (Color4B{255, 255, 255, 255}));
    VisitState faded = moved;
    faded.opacity = 51;
    faded.color = {255, 0, 102};
    unsigned scale = square->hasPremultipliedAlpha() ? 51 : 255;
    EXPECT_EQ(sprite->quadFor(faded).bottomRight.color,
              (Color4B{static_cast<uint8_t>(255 * scale / 255), 0, static_cast<uint8_t>(102 * scale / 255), 51}));
}

TEST_F(SpriteTest, ASwappedTextureNamesThePictureTheSpriteShowsNow)
{
    // Names relative to the resource folder, as the game gives them.
    TextureCache::instance().removeAllTextures();
    Ref<Sprite> sprite = Sprite::create("Common/life_alive.png");
    Ref<Texture2D> other = TextureCache::instance().addImage("EndGame/well_done.png");
    ASSERT_TRUE(other);
    sprite->setTexture(other);
    EXPECT_EQ(sprite->imagePath(), "EndGame/well_done.png");
    EXPECT_EQ(sprite->contentSize(), other->contentSize());
    EXPECT_EQ(Sprite::createWithTexture(other)->imagePath(), "EndGame/well_done.png")
        << "the name the cache was asked for, not the full path";
    sprite->setTexture(nullptr);
    EXPECT_EQ(sprite->imagePath(), "");
}
