/*
 * Renders labels, progress bars and a particle system offscreen and compares each frame with a
 * stored reference picture. Each test starts from the same grey scene, adds its nodes, hands the
 * scene to the director and only then draws frames through the harness. The grey backdrop lies
 * beneath everything the tests add, so light and dark pixels both stand out.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/ParticleSystem.h"
#include "engine/ProgressTimer.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

using namespace engine;
using testsupport::RenderHarness;

namespace {

// Text, bars and particles drawn through the real renderer, against reference pictures.
class NodeRenderTest : public testsupport::RenderFixture {
protected:
    engine::Size frameSize() const override { return {160, 120}; }

    Ref<Scene> greyScene()
    {
        Ref<Scene> scene = Scene::create();
        // At z-order -1 the backdrop stays behind children added later at the default order 0.
        scene->addChild(LayerColor::create(Color4B{60, 60, 60, 255}), -1);
        return scene;
    }
};

// A box outlined by a lighter layer, with a label of the box's size in it.
void addLabelInBox(Scene& scene, Vec2 origin, Size box, TextHAlignment h, TextVAlignment v, Color3B color)
{
    Ref<LayerColor> frame = LayerColor::create(Color4B{90, 90, 120, 255}, box);
    frame->setPosition(origin);
    scene.addChild(frame);
    Ref<Label> label = Label::create("Nurse\nhelps", "Arial", 14, box, h, v);
    // Anchored at its lower left corner, the label covers exactly the box behind it, so the gaps
    // around the text come from the alignment alone.
    label->setAnchorPoint({0, 0});
    label->setPosition(origin);
    label->setColor(color);
    scene.addChild(label, 1);
}

}  // namespace

TEST_F(NodeRenderTest, LabelsLeftAndCentreAlignedInTheirBoxes)
{
    Ref<Scene> scene = greyScene();
    // The boxes do not overlap: this one spans y 62 to 114, the next 5 to 57, within a frame 120
    // high.
    addLabelInBox(*scene, {5, 62}, {150, 52}, TextHAlignment::Left, TextVAlignment::Top, {255, 255, 255});
    addLabelInBox(*scene, {5, 5}, {150, 52}, TextHAlignment::Center, TextVAlignment::Center, {255, 0, 255});
    director().runWithScene(scene);
    EXPECT_TRUE(RenderHarness::matchesReference(RenderHarness::drawFrames(), "labels_in_boxes", 24, 40));
}

TEST_F(NodeRenderTest, ProgressBarAtAQuarter)
{
    Ref<Scene> scene = greyScene();
    struct Bar {
        Vec2 position, midpoint, rate;
    };
    // Left to right, right to left, and bottom to top, each at 25 %.
    int row = 0;
    // The midpoint is the edge a bar grows from and the rate picks the side that changes: {1, 0.5}
    // with {1, 0} keeps the full height and shows the rightmost quarter.
    for (Bar b :
         {Bar{{80, 95}, {0, 0.5f}, {1, 0}}, Bar{{80, 60}, {1, 0.5f}, {1, 0}}, Bar{{80, 25}, {0.5f, 0}, {0, 1}}}) {
        Ref<Sprite> picture = Sprite::create(RenderHarness::picture("quadrants.png"));
        Ref<ProgressTimer> bar = ProgressTimer::create(picture);
        bar->setType(ProgressTimer::Type::Bar);
        bar->setMidpoint(b.midpoint);
        bar->setBarChangeRate(b.rate);
        bar->setPercentage(25);
        bar->setPosition(b.position);
        scene->addChild(bar, ++row);
    }
    director().runWithScene(scene);
    EXPECT_TRUE(RenderHarness::matchesReference(RenderHarness::drawFrames(), "progress_bar_quarter"));
}

TEST_F(NodeRenderTest, ParticleSystemAfterOneSecondOnAFixedSeed)
{
    // Seeded before the system exists, so that every random draw it makes, at creation or while
    // running, repeats from run to run.
    seedRandom(7);
    Ref<Scene> scene = greyScene();
    Ref<ParticleSystem> fire = ParticleSystem::create(std::string(MEDIRUSH_TEST_DATA_DIR) + "/particles/fire.plist");
    ASSERT_TRUE(fire);
    fire->setPosition(80, 20);
    fire->setScale(0.3f);  // the file is made for a full screen
    scene->addChild(fire);
    director().runWithScene(scene);
    EXPECT_TRUE(RenderHarness::matchesReference(RenderHarness::drawFrames(60), "particles_after_one_second", 24, 60));
}
