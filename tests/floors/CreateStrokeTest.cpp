/*
 * Checks that createStroke sizes and places an outline from a sprite, gives the sprite back
 * unchanged, and yields an empty Ref when there is no texture to outline.
 */
#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "engine/RenderTexture.h"
#include "engine/Sprite.h"
#include "floors/BaseScene.h"

namespace {

class CreateStrokeTest : public ScreenFixture {};

}  // namespace

// The outline is as big as the picture plus the stroke on each side and sits where the sprite
// does; drawing it leaves the sprite exactly as it was.
TEST_F(CreateStrokeTest, OutlineTextureFitsTheStrokeAndTheSpriteIsLeftAsItWas)
{
    engine::Ref<engine::Sprite> sprite = engine::Sprite::create("Tutorial/pointer_circle.png");
    ASSERT_NE(sprite->texture(), nullptr);
    // From here on the sprite gets a distinctive state, hidden included, so that a property
    // changed for drawing and not put back shows up in the checks below.
    sprite->setPosition(120, 80);
    sprite->setColor({10, 20, 30});
    sprite->setOpacity(90);
    sprite->setVisible(false);
    engine::BlendFunc blend = engine::BlendFunc::straightAlpha();
    sprite->setBlendFunc(blend);

    engine::Ref<BaseScene> screen = BaseScene::create();
    engine::Ref<engine::RenderTexture> stroke = screen->createStroke(*sprite, 4, {255, 0, 0}, 200);
    ASSERT_TRUE(stroke);
    engine::Size picture = sprite->texture()->contentSize();
    // A stroke of 4 on both sides adds 8, so a picture 100 wide gives 108. The cast and the
    // tolerance of 1 allow for rounding to whole pixels.
    EXPECT_NEAR(stroke->contentSize().width, static_cast<int>(picture.width + 8), 1.0f);
    EXPECT_NEAR(stroke->contentSize().height, static_cast<int>(picture.height + 8), 1.0f);
    EXPECT_EQ(stroke->position(), engine::Vec2(120, 80));
    EXPECT_EQ(stroke->parent(), nullptr) << "the caller adds it";

    EXPECT_EQ(sprite->position(), engine::Vec2(120, 80));
    EXPECT_EQ(sprite->color(), (engine::Color3B{10, 20, 30}));
    EXPECT_EQ(sprite->opacity(), 90);
    EXPECT_FALSE(sprite->isVisible());
    EXPECT_EQ(sprite->blendFunc(), blend);
}

TEST_F(CreateStrokeTest, SpriteWithoutAPictureGetsNoOutline)
{
    // The sprite is still created when its picture can't be loaded; it just has no texture.
    engine::Ref<engine::Sprite> sprite = engine::Sprite::create("Tutorial/no_such_picture.png");
    engine::Ref<BaseScene> screen = BaseScene::create();
    EXPECT_FALSE(screen->createStroke(*sprite, 2, {255, 0, 0}, 200));
}
