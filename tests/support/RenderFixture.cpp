#include "RenderFixture.h"

namespace testsupport {

void RenderFixture::SetUp()
{
    EngineFixture::SetUp();
    std::string error;
    if (!RenderHarness::start(frameSize(), error)) GTEST_SKIP() << "no offscreen GL here: " << error;
}

void RenderFixture::TearDown()
{
    EngineFixture::TearDown();
    RenderHarness::stop();
}

}  // namespace testsupport
