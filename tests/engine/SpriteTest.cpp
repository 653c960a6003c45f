#include <gtest/gtest.h>

#include <algorithm>

#include "EngineFixture.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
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
