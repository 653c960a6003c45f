/*
 * Draws a layer whose content is clipped to a rectangle and reads single pixels back, so no
 * reference picture is needed. Blue fills the window, red is drawn through the clip, and a small
 * green square follows. The probes tell whether the clip held and whether it ended with its layer.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "RenderFixture.h"
#include "RenderHarness.h"
#include "engine/LayerColor.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"

using namespace engine;
using testsupport::RenderHarness;

namespace {

class ScissorRenderTest : public testsupport::RenderFixture {};

// A layer that draws its children clipped to a rectangle of the window, as a scroll view does.
class ClippingLayer : public Layer {
public:
    Rect clip;
    void visit(Renderer& renderer, const VisitState& state) override
    {
        // The clip has to be set before the children are visited and popped after them, or it
        // would also cut whatever is drawn next.
        renderer.pushScissor(clip);
        Layer::visit(renderer, state);
        renderer.popScissor();
    }
};

const uint8_t* pixelAt(const Image& image, int x, int yFromBottom)
{
    // Image rows run from the top, while the probes count from the bottom as the scene does: in an
    // image 96 high, yFromBottom 25 is row 70.
    int row = image.height() - 1 - yFromBottom;
    return image.pixels().data() + (static_cast<std::size_t>(row) * image.width() + x) * 4;
}

}  // namespace

TEST_F(ScissorRenderTest, ClippedContentDrawsOnlyInsideItsRectangle)
{
    Ref<Scene> scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B{0, 0, 255, 255}));
    Ref<ClippingLayer> clipped(new ClippingLayer());
    clipped->init();
    clipped->clip = Rect(32, 24, 64, 48);
    clipped->addChild(LayerColor::create(Color4B{255, 0, 0, 255}));
    scene->addChild(clipped);
    // Drawn after the clipped layer: the clip must be gone by then.
    Ref<LayerColor> after = LayerColor::create(Color4B{0, 255, 0, 255}, Size(16, 16));
    scene->addChild(after);
    director().runWithScene(scene);

    Image frame = RenderHarness::drawFrames(1);
    ASSERT_EQ(frame.width(), 128);
    struct Probe {
        int x, y;
        uint8_t r, g, b;
    };
    // The clip covers x 32 to 95 and y 24 to 71, so (33, 25) and (95, 71) test opposite corners.
    // (5, 5) lies outside it and turns green only if the clip was popped.
    for (Probe p : {Probe{64, 48, 255, 0, 0}, Probe{33, 25, 255, 0, 0}, Probe{95, 71, 255, 0, 0},
                    Probe{100, 80, 0, 0, 255}, Probe{20, 48, 0, 0, 255}, Probe{5, 5, 0, 255, 0}}) {
        const uint8_t* px = pixelAt(frame, p.x, p.y);
        EXPECT_EQ(px[0], p.r) << p.x << "," << p.y;
        EXPECT_EQ(px[1], p.g) << p.x << "," << p.y;
        EXPECT_EQ(px[2], p.b) << p.x << "," << p.y;
    }
}
