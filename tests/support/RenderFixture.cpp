/*
 * Starts rendering after the engine fixture's own setup and removes the renderer only after that
 * fixture's teardown, even when the start failed or skipped the test.
 */
#include "RenderFixture.h"
#include "MachineRequirement.h"

namespace testsupport {

void startRenderingOrSkip(engine::Size framePixels)
{
    std::string error;
    if (!RenderHarness::start(framePixels, error))
        MEDIRUSH_SKIP_UNLESS_REQUIRED("MEDIRUSH_REQUIRE_GL", "no offscreen GL here: " << error);
}

void RenderFixture::SetUp()
{
    EngineFixture::SetUp();
    startRenderingOrSkip(frameSize());
}

void RenderFixture::TearDown()
{
    EngineFixture::TearDown();
    RenderHarness::stop();
}

}  // namespace testsupport
