#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Texture2D.h"

namespace {

class LiveCountTest : public testsupport::EngineFixture {};

// The counts a soak run watches: each kind counts what is alive, and an object counts once
// as an Object and once more as its own kind, until its last owner lets it go.
TEST_F(LiveCountTest, CountsRiseWithEachObjectAndFallWhenTheLastOwnerGoes)
{
    const long objects = engine::Object::liveCount();
    const long nodes = engine::Node::liveCount();
    const long textures = engine::Texture2D::liveCount();
    {
        engine::Ref<engine::Node> parent = engine::Node::create();
        parent->addChild(engine::Node::create());
        engine::Image image;
        image.assign(2, 2, std::vector<uint8_t>(16, 255));
        engine::Ref<engine::Texture2D> texture = engine::Texture2D::createWithImage(std::move(image));
        ASSERT_TRUE(texture);
        EXPECT_EQ(engine::Node::liveCount(), nodes + 2) << "a child lives on in its parent";
        EXPECT_EQ(engine::Texture2D::liveCount(), textures + 1);
        EXPECT_EQ(engine::Object::liveCount(), objects + 3);
    }
    EXPECT_EQ(engine::Node::liveCount(), nodes);
    EXPECT_EQ(engine::Texture2D::liveCount(), textures);
    EXPECT_EQ(engine::Object::liveCount(), objects);
}

}  // namespace
