/*
 * Checks how parallel arrays of touch ids and pixel positions become engine touches, with y
 * flipped to count from the bottom and incomplete or non-finite entries dropped.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "startup/SurfaceTouches.h"

namespace {

TEST(SurfaceTouchesTest, PixelsFromTheTopLeftBecomePointsFromTheBottomLeft)
{
    // With a height of 800, y = 0 becomes 800 - 0 = 800 and y = 800 becomes 0; x passes through
    // unchanged.
    std::vector<int> ids = {3, 8};
    std::vector<float> xs = {0, 1279.5f};
    std::vector<float> ys = {0, 800};
    std::vector<engine::Touch> touches = surfaceTouchesToWindow(ids, xs, ys, engine::Size(1280, 800));
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[0].id, 3);
    EXPECT_FLOAT_EQ(touches[0].location.x, 0);
    EXPECT_FLOAT_EQ(touches[0].location.y, 800);
    EXPECT_EQ(touches[1].id, 8);
    EXPECT_FLOAT_EQ(touches[1].location.x, 1279.5f);
    EXPECT_FLOAT_EQ(touches[1].location.y, 0);
}

TEST(SurfaceTouchesTest, BadArraysGiveOnlyTheWholeFiniteTouches)
{
    std::vector<int> ids = {1, 2, 3, 4};
    std::vector<float> xs = {10, NAN, 30};
    std::vector<float> ys = {10, 20, INFINITY, 40};
    std::vector<engine::Touch> touches = surfaceTouchesToWindow(ids, xs, ys, engine::Size(100, 100));
    ASSERT_EQ(touches.size(), 1u) << "entry 4 has no x; 2 and 3 are not finite";
    EXPECT_EQ(touches[0].id, 1);
    // Without ids there are no touches, however many coordinates are left over.
    EXPECT_TRUE(surfaceTouchesToWindow({}, xs, ys, engine::Size(100, 100)).empty());
}

}  // namespace
