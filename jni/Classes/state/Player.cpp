#include "Player.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"

namespace {
constexpr const char* isNewUserKey = "isNewUser";
constexpr const char* scoreKey = "score";
constexpr const char* livesKey = "lives";
}  // namespace

engine::Ref<Player> Player::create() { return engine::makeInitialised<Player>(); }

engine::Ref<Player> Player::player() { return create(); }

bool Player::init()
{
    if (!BaseItem::init({}, {})) return false;
    setDefaultValues();
    loadPlayer();
    return true;
}

void Player::setDefaultValues()
{
    score = 0;
    lives = 3;
}

void Player::loadPlayer()
{
    // Optional files (a cached document, an icon not yet fetched) are normal from here on;
    // they must not pop up a dialog.
    engine::FileUtils::instance().setMissingFileNoticeEnabled(false);

    engine::SettingsStore& store = engine::SettingsStore::instance();
    isNewUser = store.boolForKey(isNewUserKey, false);
    score = store.intForKey(scoreKey, 0);
    lives = store.intForKey(livesKey, 0);
}

engine::SettingsStore& Player::storeValues() const
{
    engine::SettingsStore& store = engine::SettingsStore::instance();
    store.setBoolForKey(isNewUserKey, isNewUser);
    store.setIntForKey(scoreKey, score);
    store.setIntForKey(livesKey, lives);
    return store;
}

void Player::savePlayer()
{
    // The store has already logged why; the values stay in memory and go out with the next save.
    if (!storeValues().flush()) engine::log("Player: progress not written; it is kept for the next save");
}

void Player::savePlayerInBackground()
{
    // A write that fails on the store's thread is logged there; the values go out with the next save.
    if (!storeValues().flushInBackground()) engine::log("Player: progress not written; it is kept for the next save");
}
