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

namespace {

// A backend handing out device room of three quads at a time (or none, when told), keeping
// every part it is sent, so that a batch written across rooms can be checked against the quads.
class RoomRenderer : public Renderer {
public:
    struct Part {
        BlendFunc blend;
        std::vector<float> xs;  // the bottom-left corner's x of each quad
    };
    std::vector<Part> parts;
    int opened = 0, abandoned = 0;
    bool giveRoom = true;

protected:
    void drawBatch(const Texture2D*, BlendFunc blend, ShaderKind, const Quad* quads, std::size_t count) override
    {
        Part part{blend, {}};
        for (std::size_t i = 0; i < count; ++i) part.xs.push_back(quads[i].bottomLeft.x);
        parts.push_back(part);
        if (quads == room_) room_ = nullptr;
    }
    Quad* openDeviceBatch(std::size_t minQuads, std::size_t& capacity) override
    {
        if (!giveRoom || minQuads > roomSize) return nullptr;
        ++opened;
        room_ = rooms_[opened % 2];
        capacity = roomSize;
        return room_;
    }
    Quad* continueDeviceBatch(const Texture2D* texture, BlendFunc blend, ShaderKind shader, const Quad* quads,
                              std::size_t count, std::size_t minQuads, std::size_t& capacity) override
    {
        drawBatch(texture, blend, shader, quads, count);
        return openDeviceBatch(minQuads, capacity);
    }
    void abandonDeviceBatch() override
    {
        ++abandoned;
        room_ = nullptr;
    }

private:
    static constexpr std::size_t roomSize = 3;
    Quad rooms_[2][roomSize];
    Quad* room_ = nullptr;
};

void appendAt(Renderer& renderer, BlendFunc blend, float x)
{
    Quad* q = renderer.appendQuads(nullptr, blend, ShaderKind::Color, 1);
    *q = Quad{};
    q->bottomLeft.x = x;
}

}  // namespace

// Batches written straight into device room: a batch longer than one room goes out in parts
// holding every quad in order, and still counts as one draw call; a batch that ends empty gives
// its room back; with no room to be had the renderer's own array takes the batch whole.
TEST(RendererTest, BatchesWrittenIntoDeviceRoomKeepEveryQuadInOrder)
{
    RoomRenderer renderer;
    const BlendFunc additive = BlendFunc::additive();
    renderer.beginFrame({100, 100}, {100, 100}, {});
    for (int i = 0; i < 7; ++i) appendAt(renderer, BlendFunc::premultiplied(), static_cast<float>(i));
    appendAt(renderer, additive, 70);
    Quad* unused = renderer.reserveQuads(nullptr, BlendFunc::premultiplied(), ShaderKind::Color, 2);
    renderer.commitQuads(unused);  // a run that drew nothing after all
    renderer.endFrame();

    ASSERT_EQ(renderer.parts.size(), 4u);
    EXPECT_EQ(renderer.parts[0].xs, (std::vector<float>{0, 1, 2}));
    EXPECT_EQ(renderer.parts[1].xs, (std::vector<float>{3, 4, 5}));
    EXPECT_EQ(renderer.parts[2].xs, (std::vector<float>{6}));
    EXPECT_EQ(renderer.parts[3].xs, (std::vector<float>{70}));
    EXPECT_TRUE(renderer.parts[3].blend == additive);
    EXPECT_EQ(renderer.drawCallsLastFrame(), 2);
    EXPECT_EQ(renderer.quadsThisFrame(), 8u);
    EXPECT_EQ(renderer.opened, 5);
    EXPECT_EQ(renderer.abandoned, 1);

    // A reservation larger than any room, and a backend with none: the own array holds them.
    renderer.parts.clear();
    renderer.beginFrame({100, 100}, {100, 100}, {});
    Quad* run = renderer.reserveQuads(nullptr, BlendFunc::premultiplied(), ShaderKind::Color, 5);
    for (int i = 0; i < 5; ++i) (run++)->bottomLeft.x = static_cast<float>(10 + i);
    renderer.commitQuads(run);
    renderer.giveRoom = false;
    for (int i = 0; i < 4; ++i) appendAt(renderer, additive, static_cast<float>(20 + i));
    renderer.endFrame();
    ASSERT_EQ(renderer.parts.size(), 2u);
    EXPECT_EQ(renderer.parts[0].xs, (std::vector<float>{10, 11, 12, 13, 14}));
    EXPECT_EQ(renderer.parts[1].xs, (std::vector<float>{20, 21, 22, 23}));
    EXPECT_EQ(renderer.drawCallsLastFrame(), 2);
}
