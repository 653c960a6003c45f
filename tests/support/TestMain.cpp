#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "RenderHarness.h"
#include "engine/Log.h"
#include "engine/Random.h"

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    engine::setLogToStderr(false);
    engine::seedRandom(1);
    const int result = RUN_ALL_TESTS();
#if defined(__SANITIZE_ADDRESS__)
    // The leak checker's walk over the threads at exit now and then trips over the GL driver's
    // worker threads ("Tracer caught signal 11") and aborts a test that passed. A process that
    // drew through GL therefore leaves without that walk; every other test process (ctest runs
    // each test in its own) keeps the leak check.
    if (testsupport::RenderHarness::everStarted()) {
        std::fflush(nullptr);
        std::_Exit(result);
    }
#endif
    return result;
}
