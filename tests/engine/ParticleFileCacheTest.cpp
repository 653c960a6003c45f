#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "EngineFixture.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/ParticleFileCache.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "engine/Services.h"
#include "engine/Transition.h"

using namespace engine;

class ParticleFileCacheTest : public testsupport::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        FileUtils::instance().setResourceDirectory(MEDIRUSH_TEST_DATA_DIR);
    }
    ParticleFileCache& cache() { return ParticleFileCache::instance(); }
    // A small description of `capacity` particles in the writable folder; its absolute path.
    std::string writeFile(const std::string& name, int capacity)
    {
        std::string path = (dataDir / name).string();
        std::ofstream(path) << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>maxParticles</key><real>"
                            << capacity << "</real></dict></plist>";
        return path;
    }
};

TEST_F(ParticleFileCacheTest, AFileIsParsedOnceForEveryEmitterMadeFromIt)
{
    Ref<ParticleSystem> first = ParticleSystem::create("particles/fire.plist");
    Ref<ParticleSystem> second = ParticleSystem::create("particles/fire.plist");
    EXPECT_EQ(cache().parsesOnUse(), 1u);
    EXPECT_EQ(cache().size(), 1u);
    // The second is set up as fully as the first: settings, capacity, place and picture.
    EXPECT_EQ(second->totalParticles(), first->totalParticles());
    EXPECT_EQ(second->position(), first->position());
    EXPECT_FLOAT_EQ(second->config().emissionRate, first->config().emissionRate);
    EXPECT_EQ(second->config().blend, first->config().blend);
    ASSERT_NE(second->texture(), nullptr);
    EXPECT_EQ(second->texture(), first->texture());
    // Each emitter runs on its own.
    first->stopSystem();
    EXPECT_TRUE(second->isActive());
    EXPECT_TRUE(takeLogLines().empty());
}

TEST_F(ParticleFileCacheTest, PreloadedFilesAreParsedOneAFrameAndNotAgainWhenUsed)
{
    cache().preload({"particles/fire.plist", "particles/ex.plist", "particles/fire.plist"});
    EXPECT_EQ(cache().pendingPreloads(), 2u);
    EXPECT_EQ(cache().size(), 0u);
    // Neither the frame that changes the screen, nor those of a transition, which draw two
    // screens, nor the one that lets the transition go parse anything; the next one parses a
    // file.
    Director::instance().runWithScene(Scene::create());
    Director::instance().replaceScene(TransitionFade::create(0.5f, Scene::create()));
    frame();
    ASSERT_TRUE(Director::instance().runningScene()->isTransition());
    while (Director::instance().runningScene()->isTransition()) frame();
    frame();
    EXPECT_EQ(cache().size(), 0u);
    frame();
    EXPECT_EQ(cache().size(), 1u);
    EXPECT_EQ(cache().pendingPreloads(), 1u);
    ParticleSystem::create("particles/fire.plist");
    EXPECT_EQ(cache().parsesOnUse(), 0u);
    // Asked for before its turn: parsed then, and taken out of the queue.
    EXPECT_TRUE(ParticleSystem::create("particles/ex.plist")->isActive());
    EXPECT_EQ(cache().parsesOnUse(), 1u);
    EXPECT_EQ(cache().pendingPreloads(), 0u);
    cache().preload({"particles/fire.plist", "particles/ex.plist"});  // kept already
    EXPECT_EQ(cache().pendingPreloads(), 0u);
}

TEST_F(ParticleFileCacheTest, ABrokenFileIsOneLogLineEachTimeAndNothingIsKept)
{
    for (const char* file : {"particles/broken/not-xml.plist", "particles/none-such.plist"}) {
        SCOPED_TRACE(file);
        for (int attempt = 0; attempt < 2; ++attempt) {
            std::size_t parsesBefore = cache().parsesOnUse();
            EXPECT_EQ(cache().description(file), nullptr);
            std::vector<std::string> lines = takeLogLines();
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_NE(lines[0].find(file), std::string::npos);
            EXPECT_EQ(cache().size(), 0u);
            EXPECT_EQ(cache().parsesOnUse(), parsesBefore + 1);
        }
    }
    // Preloaded, it is logged when its turn comes, and still not kept.
    cache().preload({"particles/broken/truncated.plist"});
    frame();
    EXPECT_EQ(takeLogLines().size(), 1u);
    EXPECT_EQ(cache().size(), 0u);

    // A usable file with a problem is logged when parsed, once.
    ParticleSystem::create("particles/broken/huge.plist");
    ParticleSystem::create("particles/broken/huge.plist");
    EXPECT_EQ(takeLogLines().size(), 1u);
    EXPECT_EQ(cache().size(), 1u);
}

TEST_F(ParticleFileCacheTest, AFullCacheLetsTheFileUsedLongestAgoGo)
{
    std::vector<std::string> files;
    for (std::size_t i = 0; i <= ParticleFileCache::capacity; ++i)
        files.push_back(writeFile("p" + std::to_string(i) + ".plist", static_cast<int>(i) + 1));
    for (std::size_t i = 0; i < ParticleFileCache::capacity; ++i) cache().description(files[i]);
    cache().description(files[0]);  // the first is used again: the second is now the oldest
    cache().description(files.back());
    EXPECT_EQ(cache().size(), ParticleFileCache::capacity);
    std::size_t parses = cache().parsesOnUse();
    cache().description(files[0]);
    EXPECT_EQ(cache().parsesOnUse(), parses);
    ASSERT_NE(cache().description(files[1]), nullptr);
    EXPECT_EQ(cache().parsesOnUse(), parses + 1);
    EXPECT_EQ(cache().description(files[1])->capacity, 2u);
}

TEST_F(ParticleFileCacheTest, AResetForgetsEveryDescriptionAndPreload)
{
    std::string file = writeFile("changing.plist", 10);
    EXPECT_EQ(ParticleSystem::create(file)->totalParticles(), 10u);
    cache().preload({"particles/fire.plist"});
    ASSERT_EQ(cache().size(), 1u);

    Services::reset();
    EXPECT_EQ(cache().size(), 0u);
    EXPECT_EQ(cache().pendingPreloads(), 0u);
    // The file is read again: a changed file gives the changed emitter.
    writeFile("changing.plist", 20);
    EXPECT_EQ(ParticleSystem::create(file)->totalParticles(), 20u);
}
