#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/Director.h"

namespace testsupport {

/// Fresh director, seeded generator and a temporary writable folder for every test.
class EngineFixture : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Runs round(seconds × 60) frames of 1/60 s (game time stands still while paused).
    void advance(double seconds);
    /// One frame of `dt` seconds.
    void frame(float dt = 1.0f / 60.0f);
    /// Touch down and up at a window point.
    void tap(float x, float y);
    /// One raw touch event at a window point: `phase` 0 down, 1 move, 2 up.
    void touch(int phase, engine::Vec2 at);

    engine::Director& director() { return engine::Director::instance(); }
    std::filesystem::path dataDir;
};

}  // namespace testsupport
