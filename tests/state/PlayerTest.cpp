/*
 * Checks how a player's progress passes between a Player object, the settings store and the
 * store's file. Creating a player already loads it, so a test puts its values in the store first.
 * Only savePlayer writes back, and dropping the store instance makes the next access read the file
 * again, which stands in for an app restart.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "StateFixture.h"
#include "engine/FileUtils.h"
#include "state/Player.h"

namespace {

class PlayerTest : public StateFixture {};

}  // namespace

TEST_F(PlayerTest, AStoreWithoutTheKeysGivesTheDefaults)
{
    engine::Ref<Player> player = Player::create();
    ASSERT_TRUE(player);
    EXPECT_FALSE(player->isNewUser);
    EXPECT_EQ(player->score, 0);
    // An absent number reads as 0, so a created player has no lives until setDefaultValues gives
    // it 3.
    EXPECT_EQ(player->lives, 0);  // the store's default, not setDefaultValues' 3
    EXPECT_FALSE(player->tutorialShown);
    EXPECT_EQ(player->currentFloor, nullptr);
    EXPECT_EQ(player->getInGameImageName(), "");
    EXPECT_EQ(player->getGridImageName(), "");

    player->setDefaultValues();
    EXPECT_EQ(player->score, 0);
    EXPECT_EQ(player->lives, 3);
}

TEST_F(PlayerTest, SaveWritesEachFieldUnderItsKeyWithItsKind)
{
    engine::Ref<Player> player = Player::player();
    player->isNewUser = true;
    player->score = 8;
    player->lives = -1;  // not clamped: a lost last life is stored as it is
    // Set so that the size check below means something: if this flag were saved too, the store
    // would hold four values instead of three.
    player->tutorialShown = true;
    player->savePlayer();

    const auto& values = store().values();
    ASSERT_EQ(values.count("isNewUser"), 1u);
    // std::get throws when the variant holds another kind, so this checks the stored type as well
    // as the value.
    EXPECT_EQ(std::get<bool>(values.at("isNewUser")), true);
    EXPECT_EQ(std::get<int>(values.at("score")), 8);
    EXPECT_EQ(std::get<int>(values.at("lives")), -1);
    EXPECT_EQ(values.size(), 3u) << "only the three saved fields go to the store";
}

TEST_F(PlayerTest, LoadReadsWhatTheStoreHolds)
{
    store().setBoolForKey("isNewUser", true);
    store().setIntForKey("score", 12);
    store().setIntForKey("lives", 1);
    engine::Ref<Player> player = Player::create();
    EXPECT_TRUE(player->isNewUser);
    EXPECT_EQ(player->score, 12);
    EXPECT_EQ(player->lives, 1);

    store().setIntForKey("score", 13);
    player->loadPlayer();
    EXPECT_EQ(player->score, 13);
}

TEST_F(PlayerTest, LoadSwitchesOffTheMissingFileNotice)
{
    // Switched on first, so that the check below can only pass if creating the player switched it
    // off.
    engine::FileUtils::instance().setMissingFileNoticeEnabled(true);
    Player::create();
    EXPECT_FALSE(engine::FileUtils::instance().isMissingFileNoticeEnabled());
}

TEST_F(PlayerTest, SavedProgressSurvivesARestartThroughTheSettingsFile)
{
    engine::Ref<Player> player = Player::create();
    player->isNewUser = true;
    player->score = 8;
    player->lives = 2;
    player->tutorialShown = true;
    player->savePlayer();
    std::filesystem::path file = store().filePath();
    ASSERT_TRUE(std::filesystem::exists(file)) << "the settings store wrote no file at " << file;
    // equivalent compares the folders themselves rather than their spelling, so a symbolic link in
    // the temporary path does no harm.
    EXPECT_TRUE(std::filesystem::equivalent(file.parent_path(), dataDir));

    // A new launch: the store is read again from the file.
    engine::SettingsStore::resetInstance();
    engine::Ref<Player> next = Player::create();
    EXPECT_TRUE(next->isNewUser);
    EXPECT_EQ(next->score, 8);
    EXPECT_EQ(next->lives, 2);
    EXPECT_FALSE(next->tutorialShown);
}

TEST_F(PlayerTest, FreshInstallIsWrittenToTheSettingsFileAtStartUp)
{
    GameManager::sharedGameManager();
    std::filesystem::path file = store().filePath();
    ASSERT_TRUE(std::filesystem::exists(file)) << "the settings store wrote no file at " << file;

    engine::SettingsStore::resetInstance();
    EXPECT_TRUE(store().boolForKey("isNewUser"));
    // The fallback of -1 tells a stored 0 from a missing key, which would give -1 here.
    EXPECT_EQ(store().intForKey("score", -1), 0);
    EXPECT_EQ(store().intForKey("lives", -1), 3);

    GameManager& next = relaunch();
    EXPECT_EQ(next.player->lives, 3);
    EXPECT_TRUE(next.player->isNewUser);
}
