/*
 * Draws a table of small scenes and compares each with a stored reference picture. A case's
 * function fills an empty scene, the director runs it, and the harness draws it and looks up the
 * reference by the case's name. That name is also the test's name, so renaming a case means
 * renaming its reference too.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "RenderFixture.h"
#include "engine/LayerColor.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"

using namespace engine;
using testsupport::RenderHarness;

namespace {

struct SceneCase {
    const char* name;
    // A function rather than a finished scene, because the table is filled during static
    // initialisation, before the fixture has set anything up.
    std::function<void(Scene&)> build;
};

// The test picture: red, green / blue, half-transparent yellow quadrants (top row first), so
// that every flip, turn and blend shows.
Ref<Sprite> quadrants(Vec2 at)
{
    Ref<Sprite> sprite = Sprite::create(RenderHarness::picture("quadrants.png"));
    sprite->setPosition(at);
    return sprite;
}

// Draws its texture's alpha as coverage of its colour, as text is drawn.
class CoverageNode : public Node {
public:
    static Ref<CoverageNode> create(const Ref<Texture2D>& texture, Color4B color)
    {
        Ref<CoverageNode> node(new CoverageNode());
        node->texture_ = texture;
        node->color_ = color;
        // The content size comes from the texture, so the quad built in draw() shows the whole
        // picture at its own size.
        node->setContentSize(texture->contentSize());
        return node;
    }
    void draw(Renderer& renderer, const VisitState& state) override
    {
        const AffineTransform& t = state.parentToWorld;
        Size s = contentSize();
        // Only two opposite corners are transformed and the other two are put together from them,
        // so the quad's sides stay parallel to the axes. That is enough for a node that is moved
        // or scaled, but a rotated or skewed one would need all four corners.
        Vec2 bl = t.apply({0, 0}), tr = t.apply({s.width, s.height});
        Quad q;
        // The texture's v runs downwards: the bottom corners take v = 1 and the top ones v = 0,
        // which keeps the picture upright.
        q.bottomLeft = {bl.x, bl.y, 0, 1, color_};
        q.bottomRight = {tr.x, bl.y, 1, 1, color_};
        q.topLeft = {bl.x, tr.y, 0, 0, color_};
        q.topRight = {tr.x, tr.y, 1, 0, color_};
        renderer.drawQuads(texture_.get(), BlendFunc::premultiplied(), ShaderKind::AlphaTexturedColor, &q, 1);
    }

private:
    Ref<Texture2D> texture_;
    Color4B color_;
};

// The order -1 keeps the grey behind the nodes a case adds. A grey that is neither black nor white
// lets both transparency and dark edges show.
void greyBackground(Scene& scene) { scene.addChild(LayerColor::create(Color4B{60, 60, 60, 255}), -1); }

const SceneCase sceneCases[] = {
    {"sprite_plain",
     [](Scene& s) {
         greyBackground(s);
         s.addChild(quadrants({64, 48}));
     }},
    {"sprite_tinted",
     [](Scene& s) {
         greyBackground(s);
         auto a = quadrants({40, 48});
         a->setColor({255, 128, 0});
         auto b = quadrants({88, 48});
         b->setOpacity(128);
         s.addChild(a);
         s.addChild(b);
     }},
    {"sprite_rotated",
     [](Scene& s) {
         greyBackground(s);
         auto a = quadrants({64, 48});
         a->setRotation(30);  // clockwise
         s.addChild(a);
     }},
    {"sprite_skewed",
     [](Scene& s) {
         greyBackground(s);
         auto a = quadrants({40, 48});
         a->setSkewX(30);
         auto b = quadrants({88, 48});
         b->setSkewY(20);
         s.addChild(a);
         s.addChild(b);
     }},
    {"sprite_flipped",
     [](Scene& s) {
         greyBackground(s);
         auto a = quadrants({40, 48});
         a->setFlipX(true);
         auto b = quadrants({88, 48});
         b->setFlipY(true);
         s.addChild(a);
         s.addChild(b);
     }},
    {"sprite_scaled_and_part",
     [](Scene& s) {
         greyBackground(s);
         auto a = quadrants({40, 48});
         // Unequal factors show a mix-up of the axes: the 32 by 32 picture becomes 48 wide and 64
         // high.
         a->setScaleX(1.5f);
         a->setScaleY(2);
         // The top-right quadrant alone (rectangles are measured from the picture's top-left).
         auto b = Sprite::createWithTexture(TextureCache::instance().addImage(RenderHarness::picture("quadrants.png")),
                                            Rect(16, 0, 16, 16));
         b->setPosition(96, 48);
         b->setScale(2);
         s.addChild(a);
         s.addChild(b);
     }},
    {"layer_colors",
     [](Scene& s) {
         s.addChild(LayerColor::create(Color4B{30, 40, 90, 255}));
         // Red covers x 8 to 72 and y 8 to 56, green x 40 to 104 and y 32 to 80. They overlap in x
         // 40 to 72, y 32 to 56, so the half-transparent green is blended over both red and the
         // background.
         auto red = LayerColor::create(Color4B{255, 0, 0, 255}, Size(64, 48));
         red->setPosition(8, 8);
         auto green = LayerColor::create(Color4B{0, 255, 0, 128}, Size(64, 48));
         green->setPosition(40, 32);
         s.addChild(red);
         s.addChild(green);
     }},
    {"alpha_textured_colour",
     [](Scene& s) {
         greyBackground(s);
         // The hole picture's alpha (a ring) in orange, and in half-transparent (premultiplied) cyan.
         auto hole = TextureCache::instance().addImage(RenderHarness::picture("hole.png"));
         auto a = CoverageNode::create(hole, Color4B{255, 140, 0, 255});
         a->setPosition(16, 32);
         // The colour is already multiplied by its alpha: 100 at alpha 128 stands for a
         // full-strength value of about 199 (100 * 255 / 128). No component may exceed the alpha
         // here.
         auto b = CoverageNode::create(hole, Color4B{0, 100, 100, 128});
         b->setPosition(72, 32);
         s.addChild(a);
         s.addChild(b);
     }},
    {"missing_picture_draws_nothing",
     [](Scene& s) {
         greyBackground(s);
         // Sprite::create has to return a usable node even when the picture is missing, since the
         // next line calls it. The reference should then show the grey alone.
         auto ghost = Sprite::create("no/such/picture.png");
         ghost->setPosition(64, 48);
         s.addChild(ghost);
     }},
};

// Test names show the case, not its bytes.
void PrintTo(const SceneCase& c, std::ostream* out) { *out << c.name; }

// RenderFixture is already a GoogleTest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second testing::Test base.
class SceneRenderTest : public testsupport::RenderFixture, public testing::WithParamInterface<SceneCase> {};

}  // namespace

TEST_P(SceneRenderTest, MatchesReference)
{
    Ref<Scene> scene = Scene::create();
    GetParam().build(*scene);
    director().runWithScene(scene);
    EXPECT_TRUE(RenderHarness::matchesReference(RenderHarness::drawFrames(), GetParam().name));
}

// GoogleTest accepts only letters, digits and underscores in these names, and they must be unique
// within the suite.
INSTANTIATE_TEST_SUITE_P(Scenes, SceneRenderTest, testing::ValuesIn(sceneCases),
                         [](const testing::TestParamInfo<SceneCase>& info) { return std::string(info.param.name); });
