#include "EngineFixture.h"

#include <unistd.h>

#include <cmath>

#include "engine/Audio.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SettingsStore.h"
#include "engine/TextureCache.h"

namespace testsupport {

void EngineFixture::SetUp()
{
    engine::Director::instance().reset();
    engine::seedRandom(1);
    engine::takeLogLines();
    engine::Audio::setInstance(nullptr);
    std::string pattern = (std::filesystem::temp_directory_path() / "medirush-test-XXXXXX").string();
    dataDir = mkdtemp(pattern.data());
    engine::FileUtils::instance().setWritablePath(dataDir.string());
    engine::FileUtils::instance().setResourceDirectory(MEDIRUSH_RESOURCE_DIR);
    engine::FileUtils::instance().setMissingFileNoticeEnabled(true);
    // The shared store belongs to the previous test's folder.
    engine::SettingsStore::resetInstance();
}

void EngineFixture::TearDown()
{
    engine::Director::instance().reset();
    engine::TextureCache::instance().removeAllTextures();
    engine::SettingsStore::resetInstance();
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

}  // namespace testsupport
