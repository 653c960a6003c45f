#pragma once

#include "EngineFixture.h"
#include "RenderHarness.h"

namespace testsupport {

/// EngineFixture with the GLES2 renderer on an offscreen frame of frameSize(); skips the test
/// when this machine can make no offscreen GL, or fails it when MEDIRUSH_REQUIRE_GL is set.
class RenderFixture : public EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;
    virtual engine::Size frameSize() const { return {128, 96}; }
};

}  // namespace testsupport
