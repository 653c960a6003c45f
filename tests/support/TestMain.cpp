#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Random.h"

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    engine::setLogToStderr(false);
    engine::seedRandom(1);
    return RUN_ALL_TESTS();
}
