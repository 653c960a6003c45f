#pragma once

#include "EngineFixture.h"
#include "engine/SettingsStore.h"
#include "state/GameManager.h"
#include "state/SoundManager.h"

/// A fresh engine plus fresh game singletons: the settings store of this test's temporary
/// folder and no game manager or sound manager until a test asks for one.
class StateFixture : public testsupport::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        engine::SettingsStore::resetInstance();
        GameManager::resetForTests();
        SoundManager::resetForTests();
    }

    void TearDown() override
    {
        GameManager::resetForTests();
        SoundManager::resetForTests();
        engine::SettingsStore::resetInstance();
        EngineFixture::TearDown();
    }

    engine::SettingsStore& store() { return engine::SettingsStore::instance(); }

    /// The next launch of the app: the game manager is built again from what was saved.
    GameManager& relaunch()
    {
        GameManager::resetForTests();
        return GameManager::sharedGameManager();
    }
};
