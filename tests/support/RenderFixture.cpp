#include "RenderFixture.h"
#include "MachineRequirement.h"

namespace testsupport {

void RenderFixture::SetUp()
{
    EngineFixture::SetUp();
    std::string error;
    if (!RenderHarness::start(frameSize(), error))
        MEDIRUSH_SKIP_UNLESS_REQUIRED("MEDIRUSH_REQUIRE_GL", "no offscreen GL here: " << error);
}

void RenderFixture::TearDown()
{
    EngineFixture::TearDown();
    RenderHarness::stop();
}

}  // namespace testsupport
