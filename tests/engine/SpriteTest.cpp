/*
 * Exercises sprites from loading to drawing: their size, the quad they build, the picture name
 * they report, how their draws gather into batches, and what remains when a picture cannot be
 * loaded. Tests that draw put sprites under the director's running scene, call frame(), and then
 * read the renderer's draw call count or the batches a recording renderer kept. The director and
 * the texture cache are shared state, so the scale factor, scene or cache contents a test relies
 * on are set up before its sprites are made. The final test uses quadFor as its reference, so the
 * hand-worked quad values in an earlier test support it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "EngineFixture.h"
#include "RecordingRenderer.h"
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
    // The path built here is also the text that linesNaming searches for in the log.
    std::string fixture(const char* name) { return std::string(MEDIRUSH_TEST_DATA_DIR) + "/images/" + name; }
};

// Counts lines, not occurrences: a line that names the file twice still counts once. The match is
// a plain substring search.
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
        // The cache is emptied after the factor changes and before the sprite is made; otherwise
        // the second and third passes could get back the texture loaded under an earlier factor.
        TextureCache::instance().removeAllTextures();
        Ref<Sprite> sprite = Sprite::create(fixture("fixture_48x24.png"));
        ASSERT_TRUE(sprite->texture());
        EXPECT_EQ(sprite->contentSize(), c.size);
        // The factor changes only the size in points: the texture stays 48 pixels wide while the
        // sprite measures 48, 96 or 24 points.
        EXPECT_EQ(sprite->texture()->pixelsWide(), 48);
    }
}

TEST_F(SpriteTest, AMissingOrBrokenPictureGivesAnEmptySpriteAndOneLogLine)
{
    for (const std::string& file : {fixture("no_such_file.png"), fixture("not_a_picture.png")}) {
        SCOPED_TRACE(file);
        // Discards whatever was logged before this pass, so the count below covers just this one
        // load.
        takeLogLines();
        Ref<Sprite> sprite = Sprite::create(file);
        ASSERT_TRUE(sprite);
        EXPECT_EQ(sprite->texture(), nullptr);
        EXPECT_EQ(sprite->contentSize(), Size());
        EXPECT_EQ(linesNaming(takeLogLines(), file), 1);

        // The empty sprite must also survive a real frame: it sits in the scene and adds no draw
        // call. The reset at the end of the pass lets the next file start with a new scene.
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
    // Position and angle differ from sprite to sprite, which shows that neither splits a batch;
    // the shared texture and blend are enough to join them.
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
    // Sprites 0 to 49, sprite 50 and sprites 51 to 99 now form three runs. The outer two match
    // each other but cannot merge without changing the drawing order around sprite 50.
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
    // The rect counts from the picture's top left, while the quad starts at its bottom left. So u
    // runs from 12/48 = 0.25 to 36/48 = 0.75, and v from 18/24 = 0.75 at the bottom to 6/24 = 0.25
    // at the top.
    Ref<Sprite> sprite = Sprite::createWithTexture(wide, Rect(12, 6, 24, 12));
    VisitState moved;
    moved.parentToWorld = AffineTransform::translation(100, 50);

    struct Expected {
        float u0, v0, u1, v1;  // bottom-left and top-right texture coordinates
        Vec2 topRight;
    };
    // The bottom-left corner must stay at (100, 50) through every step, so the top right alone
    // shows the size: a 24 × 12 rect ends at (124, 62).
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
    // A new texture brings its own full rect with it: the next quad spans 16 × 16 points and ends
    // at (116, 66), not the 48 × 24 of the rect set before.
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
    // With premultiplied alpha, 255 becomes 51 and 102 becomes 102 * 51 / 255 = 20 after integer
    // division; otherwise both keep their value. The alpha is 51 either way.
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

namespace {

// A sprite of the game's own kind: its draw must still be called, not bypassed by the walk.
class CountingSprite : public Sprite {
public:
    // Shows the whole texture. The texture must not be null, because its size is read here.
    static Ref<CountingSprite> create(const Ref<Texture2D>& texture)
    {
        Ref<CountingSprite> sprite(new CountingSprite());
        sprite->initWithTexture(texture, Rect(Vec2(), texture->contentSize()));
        return sprite;
    }
    void draw(Renderer& renderer, const VisitState& state) override
    {
        ++draws;
        Sprite::draw(renderer, state);
    }
    int draws = 0;
};

}  // namespace

TEST_F(SpriteTest, TheWalkDrawsEverySpriteAsItsOwnQuadUnderItsWorldTransform)
{
    auto recording = std::make_unique<testsupport::RecordingRenderer>();
    // Taken before the move, since the pointer is empty afterwards. The reference stays good for
    // as long as the director keeps this renderer.
    testsupport::RecordingRenderer& renderer = *recording;
    director().setRenderer(std::move(recording));
    Image pixels;
    pixels.assign(8, 4, std::vector<uint8_t>(8 * 4 * 4, 255));
    Ref<Texture2D> first = Texture2D::createWithImage(pixels);
    Ref<Texture2D> second = Texture2D::createWithImage(pixels);

    director().runWithScene(Scene::create());
    Ref<Node> group = Node::create();  // moves, scales and fades what it holds
    group->setPosition(30, 20);
    group->setScale(1.5f);
    group->setOpacity(128);
    group->setCascadeOpacityEnabled(true);
    Ref<Node> plainGroup = Node::create();
    plainGroup->setPosition(-5, 7);
    director().runningScene()->addChild(group);
    director().runningScene()->addChild(plainGroup);

    std::vector<Sprite*> sprites;
    // Spaces the sprites by their index, so number 3 sits at (33, 9) in its parent. The list holds
    // bare pointers and relies on the scene tree to keep the sprites alive.
    auto add = [&](Node& parent, const Ref<Sprite>& sprite, int z = 0) {
        sprite->setPosition(float(sprites.size() * 11), float(sprites.size() * 3));
        parent.addChild(sprite, z);
        sprites.push_back(sprite.get());
        return sprite.get();
    };
    // Slots 0 to 15 belong to plainGroup and 16 to 31 to group, although group was added to the
    // scene first. The changes further down address sprites by slot, so adding or reordering one
    // here shifts them.
    for (Node* parent : {static_cast<Node*>(plainGroup.get()), static_cast<Node*>(group.get())}) {
        add(*parent, Sprite::createWithTexture(first));
        Sprite* turned = add(*parent, Sprite::createWithTexture(first));
        turned->setRotation(30);
        add(*turned, Sprite::createWithTexture(second));  // a plain run under a turned parent
        add(*parent, Sprite::createWithTexture(first))->setSkewX(10);
        add(*parent, Sprite::createWithTexture(first), -1)->setColor({255, 0, 0});
        add(*parent, Sprite::createWithTexture(first))->setOpacity(100);
        add(*parent, Sprite::createWithTexture(first))->setFlipY(true);
        add(*parent, Sprite::createWithTexture(second));
        add(*parent, Sprite::createWithTexture(second))->setBlendFunc(BlendFunc::additive());
        add(*parent, Sprite::createWithTexture(first))->setVisible(false);
        add(*parent, Sprite::createWithTexture(first, Rect(2, 1, 4, 2)))->setAnchorPoint({0, 0});
        Sprite* holder = add(*parent, Sprite::createWithTexture(first));
        holder->setScaleX(-2);
        add(*holder, Sprite::createWithTexture(second));
        add(*parent, Sprite::createWithTexture(first))->setIgnoreAnchorPointForPosition(true);
        add(*parent, Sprite::createWithTexture(nullptr));
        add(*parent, CountingSprite::create(first));
    }

    // What each sprite draws on its own: its quad under its world transform and displayed
    // colour, in drawing order, one batch for each run of one texture and blend.
    auto check = [&](const char* step) {
        SCOPED_TRACE(step);
        frame();
        std::vector<std::pair<const Sprite*, Quad>> expected;
        for (Node* node : director().runningScene()->subtreeInDrawOrder(true)) {
            auto* sprite = dynamic_cast<Sprite*>(node);
            if (!sprite || !sprite->texture()) continue;
            VisitState state;
            // quadFor gets the sprite's complete world transform here, despite the field's name,
            // along with its final displayed opacity and colour.
            state.parentToWorld = sprite->nodeToWorldTransform();
            state.opacity = sprite->displayedOpacity();
            state.color = sprite->displayedColor();
            expected.emplace_back(sprite, sprite->quadFor(state));
        }
        // A run ends when texture or blend differs from the previous quad: first, first, second,
        // second additive, first makes four runs. Sprites without a texture were skipped above and
        // do not end one.
        std::size_t runs = 0;
        for (std::size_t i = 0; i < expected.size(); ++i)
            if (i == 0 || expected[i].first->texture() != expected[i - 1].first->texture() ||
                !(expected[i].first->blendFunc() == expected[i - 1].first->blendFunc()))
                ++runs;
        EXPECT_EQ(renderer.batches.size(), runs);
        std::size_t at = 0;
        for (const auto& batch : renderer.batches)
            for (const Quad& q : batch.quads) {
                // Stops an extra quad from reading past the expected list. A failure leaves only
                // this lambda, not the whole test.
                ASSERT_LT(at, expected.size());
                const auto& [sprite, e] = expected[at++];
                EXPECT_EQ(batch.texture, sprite->texture()) << "quad " << at - 1;
                EXPECT_EQ(batch.blend, sprite->blendFunc()) << "quad " << at - 1;
                // Steps through the corners as four consecutive vertices, which depends on Quad
                // holding them back to back with bottomLeft first.
                const Vertex* got = &q.bottomLeft;
                const Vertex* want = &e.bottomLeft;
                for (int v = 0; v < 4; ++v) {
                    EXPECT_NEAR(got[v].x, want[v].x, 1e-3) << "quad " << at - 1 << " corner " << v;
                    EXPECT_NEAR(got[v].y, want[v].y, 1e-3) << "quad " << at - 1 << " corner " << v;
                    EXPECT_EQ(got[v].u, want[v].u) << "quad " << at - 1 << " corner " << v;
                    EXPECT_EQ(got[v].v, want[v].v) << "quad " << at - 1 << " corner " << v;
                    EXPECT_EQ(got[v].color, want[v].color) << "quad " << at - 1 << " corner " << v;
                }
            }
        // Catches missing quads, as the bound inside the loop catches surplus ones.
        EXPECT_EQ(at, expected.size());
    };
    check("as made");

    // Every change shows on the next frame, whichever way the sprite was drawn before.
    for (std::size_t half : {std::size_t{0}, sprites.size() / 2}) {
        // Half is 0, then 16, so both groups get the same changes. Slot 0 goes from straight to
        // turned, slot 1 from turned to straight, and slot 12 gains a child.
        sprites[half + 0]->setRotation(45);
        sprites[half + 1]->setRotation(0);
        sprites[half + 2]->setSkewX(0);
        sprites[half + 3]->setColor(colors::white);
        sprites[half + 4]->setOpacity(255);
        sprites[half + 5]->setFlipY(false);
        sprites[half + 6]->setColor({0, 255, 0});
        sprites[half + 8]->setVisible(true);
        sprites[half + 10]->removeAllChildren();
        sprites[half + 12]->addChild(Sprite::createWithTexture(second));
    }
    check("changed");
    // The last sprite added is a CountingSprite, which makes the cast valid. Each check draws one
    // frame, so two checks give two draws; another check would raise this number.
    EXPECT_EQ(static_cast<CountingSprite*>(sprites.back())->draws, 2);
}
