#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/Geometry.h"
#include "engine/Image.h"

namespace testsupport {

/// Draws through the real GLES2 renderer on an offscreen surface and compares frames with the
/// reference pictures in tests/data/render/. Run a test with MEDIRUSH_UPDATE_REFERENCES=1 to
/// (re)write its references instead of comparing; look at them before committing.
class RenderHarness {
public:
    /// Installs a GLES2 renderer drawing on an offscreen surface of `framePixels` and sets the
    /// director's frame to it. False, with `error` saying why, when no GL can be made here.
    static bool start(engine::Size framePixels, std::string& error);
    /// Whether this process has tried to make an offscreen GL surface (see start).
    static bool everStarted();
    /// Puts the null renderer back (the surface is kept for the next test).
    static void stop();
    /// Runs `frames` frames of `dt` seconds and returns the last one as drawn.
    static engine::Image drawFrames(int frames = 1, float dt = 1.0f / 60.0f);
    /// The frame drawn last.
    static engine::Image readFrame();
    /// Whether `image` matches reference `name` (tests/data/render/<name>.png): every channel of
    /// every pixel within `tolerance`, except at most `strayPixels` pixels (edge rounding). A
    /// mismatch writes the frame to <build>/render-actual/<name>.png for a look.
    static testing::AssertionResult matchesReference(const engine::Image& image, const std::string& name,
                                                     int tolerance = 6, int strayPixels = 4);
    /// Drops the GL context and makes a new one, then tells the engine as the host does (the
    /// renderer rebuilds, textures reload). False with `error` when no context can be made.
    static bool loseContext(std::string& error);
    /// The picture `name` from tests/data/pictures/.
    static std::string picture(const std::string& name);
};

}  // namespace testsupport
