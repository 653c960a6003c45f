/*
 * Gives each test its own engine services, writable folder and random seed, and drives the
 * director by hand. Time passes only through frame and advance, and touches go straight to the
 * director, so a test decides exactly what happens between two frames.
 */
#include "EngineFixture.h"

#include <unistd.h>

#include <cmath>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Services.h"
#include "engine/Touch.h"

namespace testsupport {

void EngineFixture::SetUp()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "medirush-test-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's, so it needs the string's own writable buffer.
    dataDir = mkdtemp(pattern.data());
    engine::ServicesConfig config;
    config.resourceDirectory = MEDIRUSH_RESOURCE_DIR;
    config.writableDirectory = dataDir.string();
    engine::Services::reset(std::move(config));
    engine::seedRandom(1);
    // Throws away what was logged during the set-up, so a test finds only its own lines.
    engine::takeLogLines();
}

void EngineFixture::TearDown()
{
    engine::Services::reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
}

void EngineFixture::advance(double seconds)
{
    // Counts frames rather than watching the clock: a paused director's time stands still.
    auto frames = static_cast<long long>(std::llround(seconds * 60));
    for (long long i = 0; i < frames; ++i) frame();
}

void EngineFixture::frame(float dt) { director().mainLoop(dt); }

void EngineFixture::tap(float x, float y)
{
    engine::Touch t;
    t.id = 0;
    t.location = {x, y};
    director().handleTouchesBegin({t});
    director().handleTouchesEnd({t});
}

void EngineFixture::touch(int phase, engine::Vec2 at)
{
    engine::Touch t;
    t.location = at;
    if (phase == 0) director().handleTouchesBegin({t});
    if (phase == 1) director().handleTouchesMove({t});
    if (phase == 2) director().handleTouchesEnd({t});
}

}  // namespace testsupport
