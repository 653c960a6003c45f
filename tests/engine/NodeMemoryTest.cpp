#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/Node.h"
#include "engine/Sprite.h"

using namespace engine;

namespace {

struct LargeNode : Node {
    char payload[3000] = {};
};

uintptr_t address(const Node* node) { return reinterpret_cast<uintptr_t>(node); }

// A walk over a scene's children reads them in the order they were made: they must lie side by
// side, each on a cache line of its own, and a node made after one is gone takes its room.
TEST(NodeMemoryTest, NodesMadeInARowLieSideBySideAndTheRoomOfAGoneOneIsUsedAgain)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "address-sanitised builds give every node its own allocation, to catch uses after free";
#endif
    std::vector<Ref<Sprite>> sprites;
    for (int i = 0; i < 1000; ++i) sprites.push_back(Sprite::create());
    int sideBySide = 0;
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        EXPECT_EQ(address(sprites[i].get()) % 64, 0u) << "sprite " << i << " starts inside a cache line";
        if (i > 0 && address(sprites[i].get()) - address(sprites[i - 1].get()) == sizeof(Sprite)) ++sideBySide;
    }
    // A new block starts every few hundred sprites, and rooms freed before the test come first.
    EXPECT_GE(sideBySide, 990) << "sprites made in a row are spread out";

    const uintptr_t room = address(sprites[500].get());
    sprites[500] = nullptr;
    sprites[500] = Sprite::create();
    EXPECT_EQ(address(sprites[500].get()), room) << "the room of a gone sprite is not used again";

    // Nodes too large for a block have allocations of their own, aligned all the same.
    Ref<Node> large(new LargeNode());
    EXPECT_EQ(address(large.get()) % 64, 0u);
    large->addChild(Sprite::create());
    EXPECT_EQ(large->children().size(), 1u);
}

}  // namespace
