#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/Renderer.h"

using namespace engine;

TEST(RendererTest, AResizedWindowShowsTheWholeFrameCentredAtItsAspect)
{
    struct Case {
        Size drawable;
        Rect viewport;
    };
    const Case cases[] = {
        {{0, 0}, {0, 0, 1280, 768}},                                              // the surface is the frame
        {{1280, 768}, {0, 0, 1280, 768}},    {{2560, 768}, {640, 0, 1280, 768}},  // wider: bars left and right
        {{1280, 1536}, {0, 384, 1280, 768}},                                      // taller: bars above and below
        {{640, 384}, {0, 0, 640, 384}},                                           // smaller, same aspect
        {{1001, 700}, {0, 49, 1001, 601}},
    };
    for (const Case& c : cases) {
        NullRenderer renderer;
        renderer.setDrawableSize(c.drawable);
        renderer.beginFrame({1280, 768}, {1280, 768}, {});
        EXPECT_EQ(renderer.frameViewport(), c.viewport) << c.drawable.width << " x " << c.drawable.height;
    }
}
