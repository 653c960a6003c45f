#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/Host.h"
#include "engine/Log.h"
#include "engine/Services.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class TextureCachePreloadTest : public testsupport::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        pictures = dataDir / "pictures";
        fs::create_directories(pictures);
    }

    // `count` copies of `source` under the temporary folder, by full path.
    std::vector<std::string> copies(const std::string& source, int count, const std::string& stem = "copy")
    {
        std::vector<std::string> files;
        for (int i = 0; i < count; ++i) {
            fs::path to = pictures / (stem + std::to_string(i) + fs::path(source).extension().string());
            fs::copy_file(source, to, fs::copy_options::overwrite_existing);
            files.push_back(to.string());
        }
        return files;
    }

    static std::string fixture(const char* name) { return std::string(MEDIRUSH_TEST_DATA_DIR) + "/images/" + name; }
    // A large picture, so that a queue of them keeps the worker busy for a while.
    static std::string background()
    {
        return std::string(MEDIRUSH_RESOURCE_DIR) + "/1_WaitingRoom/waiting_background.png";
    }

    static int linesWith(const std::vector<std::string>& lines, const std::string& text)
    {
        return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                              [&](const std::string& l) { return l.find(text) != std::string::npos; }));
    }

    fs::path pictures;
};

}  // namespace

// Once preloaded, a picture comes from the cache: the file is not read or decoded again, even
// when it is gone by then.
TEST_F(TextureCachePreloadTest, APreloadedPictureIsNotDecodedAgainWhenAskedFor)
{
    std::vector<std::string> files = copies(fixture("fixture_48x24.png"), 3);
    TextureCache& cache = TextureCache::instance();
    cache.preloadAsync(files);
    cache.preloadAsync(files);  // asked twice, decoded once
    cache.finishPreloads();
    EXPECT_EQ(cache.pendingPreloads(), 0u);
    for (const std::string& file : files) fs::remove(file);

    for (const std::string& file : files) {
        Ref<Sprite> sprite = Sprite::create(file);
        ASSERT_TRUE(sprite->texture()) << file;
        EXPECT_EQ(sprite->texture()->pixelsWide(), 48);
        EXPECT_EQ(sprite->texture()->file(), file);
    }
    EXPECT_EQ(cache.loadsOnCallingThread(), 0u);
    EXPECT_EQ(cache.size(), files.size());
}

// A screen built while the worker is still at its list takes each picture once: the one being
// decoded is waited for, the ones not started are loaded on the spot and dropped from the queue,
// and what the worker finishes later replaces nothing.
TEST_F(TextureCachePreloadTest, PicturesAskedForBeforeTheWorkerIsDoneAreLoadedOnce)
{
    std::vector<std::string> files = copies(background(), 8);
    TextureCache& cache = TextureCache::instance();
    cache.preloadAsync(files);
    std::vector<Ref<Texture2D>> taken;
    for (auto file = files.rbegin(); file != files.rend(); ++file) {
        taken.push_back(cache.addImage(*file));
        ASSERT_TRUE(taken.back()) << *file;
        EXPECT_EQ(taken.back()->pixelsWide(), 1366);
    }
    EXPECT_EQ(cache.pendingPreloads(), 0u);
    EXPECT_LE(cache.loadsOnCallingThread(), files.size());
    cache.finishPreloads();
    for (std::size_t i = 0; i < files.size(); ++i)
        EXPECT_EQ(cache.addImage(files[files.size() - 1 - i]).get(), taken[i].get());
    EXPECT_EQ(cache.size(), files.size());
}

// A bad entry in the list costs one log line and nothing else: the rest is preloaded, and the
// screen that uses the bad one shows as it would have without the preload.
TEST_F(TextureCachePreloadTest, AMissingOrBrokenFileInTheListIsLoggedAndTheRestLoads)
{
    std::string missing = (pictures / "no_such_file.png").string();
    std::string broken = copies(fixture("not_a_picture.png"), 1, "broken")[0];
    std::string good = copies(fixture("fixture_48x24.png"), 1, "good")[0];
    TextureCache& cache = TextureCache::instance();
    takeLogLines();
    cache.preloadAsync({missing, broken, good});
    cache.finishPreloads();

    std::vector<std::string> lines = takeLogLines();
    EXPECT_EQ(linesWith(lines, "cannot preload picture \"" + missing + "\""), 1);
    EXPECT_EQ(linesWith(lines, "cannot preload picture \"" + broken + "\""), 1);
    EXPECT_EQ(cache.pendingPreloads(), 0u);
    EXPECT_EQ(cache.size(), 1u);

    Ref<Sprite> shown = Sprite::create(good);
    ASSERT_TRUE(shown->texture());
    for (const std::string& bad : {missing, broken}) {
        Ref<Sprite> empty = Sprite::create(bad);
        EXPECT_TRUE(empty);
        EXPECT_FALSE(empty->texture());
    }
    EXPECT_EQ(linesWith(takeLogLines(), "cannot load picture"), 2);
}

// A reset or the host's shutdown with decodes under way stops and joins the worker: nothing of the
// old run arrives in the new one, and a new preload starts a new worker. (The sanitizer build
// checks that nothing is left behind.)
TEST_F(TextureCachePreloadTest, ResetAndShutdownJoinTheWorkerWithDecodesUnderWay)
{
    std::vector<std::string> files = copies(background(), 6);
    for (int way = 0; way < 2; ++way) {
        SCOPED_TRACE(way == 0 ? "Services::reset" : "host::shutdown");
        TextureCache::instance().preloadAsync(files);
        ASSERT_GT(TextureCache::instance().pendingPreloads(), 0u);
        if (way == 0) {
            ServicesConfig config;
            config.writableDirectory = dataDir.string();
            Services::reset(std::move(config));
        } else {
            host::shutdown();
        }
        TextureCache& cache = TextureCache::instance();
        EXPECT_EQ(cache.pendingPreloads(), 0u);
        EXPECT_EQ(cache.size(), 0u);
        director().mainLoop(1.0f / 60.0f);
        EXPECT_EQ(cache.size(), 0u);

        cache.preloadAsync({files[0]});
        cache.finishPreloads();
        EXPECT_EQ(cache.size(), 1u);
        EXPECT_EQ(cache.loadsOnCallingThread(), 0u);
    }
}
