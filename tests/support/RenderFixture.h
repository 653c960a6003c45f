#pragma once

#include "EngineFixture.h"
#include "RenderHarness.h"

namespace testsupport {

/// Starts RenderHarness on an offscreen frame of `framePixels`; when this machine can make no
/// offscreen GL, skips the running test, or fails it when MEDIRUSH_REQUIRE_GL is set. For a
/// fixture's SetUp, which then stops when IsSkipped() or HasFatalFailure().
void startRenderingOrSkip(engine::Size framePixels);

/// EngineFixture with the GLES2 renderer on an offscreen frame of frameSize(); skips the test
/// when this machine can make no offscreen GL, or fails it when MEDIRUSH_REQUIRE_GL is set.
class RenderFixture : public EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;
    virtual engine::Size frameSize() const { return {128, 96}; }
};

}  // namespace testsupport
