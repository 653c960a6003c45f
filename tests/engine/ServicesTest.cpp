#include <gtest/gtest.h>

#include <filesystem>

#include "EngineFixture.h"
#include "engine/Audio.h"
#include "engine/FileUtils.h"
#include "engine/Host.h"
#include "engine/JniHelper.h"
#include "engine/NotificationCenter.h"
#include "engine/Scene.h"
#include "engine/Services.h"
#include "engine/SettingsStore.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

using namespace engine;

namespace {

class ServicesTest : public testsupport::EngineFixture {};

}  // namespace

// The settings store lives in the folder the start call gives, whoever touched it before.
TEST_F(ServicesTest, TheSettingsStoreFollowsTheFolderOfTheStartCall)
{
    SettingsStore::instance().setIntForKey("score", 7);
    ASSERT_TRUE(SettingsStore::instance().flush());

    std::filesystem::path other = dataDir / "device";
    host::StartConfig config;
    config.resourceDirectory = MEDIRUSH_RESOURCE_DIR;
    config.writableDirectory = other.string();
    host::start(std::move(config));

    EXPECT_EQ(SettingsStore::instance().filePath(), other.string() + "/settings.json");
    EXPECT_FALSE(SettingsStore::instance().hasKey("score"));
    host::shutdown();
}

// A fresh start forgets what the last run left in every service.
TEST_F(ServicesTest, ResetBringsEveryServiceBackToItsFirstState)
{
    director().runWithScene(Scene::create());
    ASSERT_TRUE(TextureCache::instance().addImage("Common/floor_1.png"));
    int posts = 0;
    NotificationCenter::instance().addObserver(this, "ping", [&](Object*) { ++posts; });
    Audio::instance().playBackgroundMusic("Sounds/x.wav", true);
    (void)JniHelper::findStaticMethod("com/example/Missing", "call", "()V");

    ServicesConfig config;
    config.writableDirectory = dataDir.string();
    Services::reset(std::move(config));

    EXPECT_EQ(director().runningScene(), nullptr);
    EXPECT_EQ(TextureCache::instance().size(), 0u);
    NotificationCenter::instance().postNotification("ping");
    EXPECT_EQ(posts, 0);
    EXPECT_FALSE(Audio::instance().isBackgroundMusicPlaying());
    EXPECT_TRUE(JniHelper::takeHostCalls().empty());
    EXPECT_EQ(FileUtils::instance().resourceDirectory(), "");
}

// Pixels made in memory (text, generated pictures) wait for whichever renderer comes later; a
// picture file's are read again at upload, so a renderer that never uploads keeps none.
TEST_F(ServicesTest, TexturesDoNotDependOnWhichRendererCameFirst)
{
    Image pixels;
    pixels.assign(2, 2, std::vector<uint8_t>(16, 255));
    Ref<Texture2D> made = Texture2D::createWithImage(pixels, "made");
    ASSERT_TRUE(made);
    EXPECT_FALSE(made->pendingPixels().empty()) << "the null renderer must not drop made pixels";

    std::filesystem::path file = dataDir / "two.png";
    ASSERT_TRUE(pixels.savePng(file.string()));
    Ref<Texture2D> loaded = Texture2D::createWithFile(file.string());
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(loaded->pendingPixels().empty());
    EXPECT_TRUE(loaded->reloadPixels()) << "a later renderer reads the file again";
}
