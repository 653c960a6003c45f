#include <gtest/gtest.h>

#include "GameRenderFixture.h"
#include "RenderHarness.h"
#include "minigames/PillMazeScene.h"
#include "minigames/PillThrowScene.h"
#include "minigames/TummyCleanScene.h"

using testsupport::RenderHarness;

namespace {

// Mini-games in the middle of play.
class PillGamesRenderTest : public GameRenderFixture {};

// The faint maze with its walls where the world has them, the pill rolled between them.
TEST_F(PillGamesRenderTest, ThePillBetweenTheMazeWalls)
{
    PillMazeScene& maze = open<PillMazeScene>();
    engine::Vec2 pill = maze.pill->position();
    touch(0, pill);
    touch(1, pill + engine::Vec2(40, -60));
    advance(1.5);
    touch(2, pill + engine::Vec2(40, -60));
    EXPECT_TRUE(RenderHarness::matchesReference(RenderHarness::drawFrames(), "minigame_maze_mid_play"));
}

TEST_F(PillGamesRenderTest, APillInFlight)
{
    PillThrowScene& game = open<PillThrowScene>();
    advance(0.3);
    engine::Vec2 pill = game.pill->convertToWorldSpace(game.pill->anchorPointInPoints());
    touch(0, pill);
    for (int i = 1; i <= 5; ++i) touch(1, pill + engine::Vec2(8.0f * i, 20.0f * i));
    touch(2, pill + engine::Vec2(40, 100));
    advance(0.5);
    EXPECT_TRUE(RenderHarness::matchesReference(RenderHarness::drawFrames(), "minigame_throw_pill_in_flight"));
}

// The darkness with the hole on a germ the crosshair found, half-way through its burst.
TEST_F(PillGamesRenderTest, TheDarkTummyWithTheHoleOnABurstingGerm)
{
    TummyCleanScene& tummy = open<TummyCleanScene>();
    Bacteria& germ = *tummy.bacteria.front();
    engine::Vec2 crosshair = tummy.crosshair->convertToWorldSpace(tummy.crosshair->anchorPointInPoints());
    engine::Vec2 corner = germ.returnCollisionRect().origin;
    engine::Vec2 target = tummy.background->convertToWorldSpace(corner + engine::Vec2(4, 4));
    touch(0, crosshair);
    touch(1, target);
    touch(2, target);
    advance(1.2 + 0.2 + 2.0 + 0.15);  // the blast has just begun
    EXPECT_TRUE(RenderHarness::matchesReference(RenderHarness::drawFrames(), "minigame_tummy_dark_burst"));
}

}  // namespace
