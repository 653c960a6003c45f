#pragma once

#include <filesystem>
#include <string>

#include "EngineFixture.h"
#include "engine/Audio.h"
#include "engine/JniHelper.h"
#include "engine/Log.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/SettingsStore.h"
#include "engine/Transition.h"
#include "floors/BaseScene.h"
#include "state/GameManager.h"
#include "state/SoundManager.h"

/// A fresh engine and fresh game singletons for screen tests, with helpers to run a screen
/// and to touch its buttons where a finger would.
class ScreenFixture : public testsupport::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        engine::setLogToStderr(false);
        GameManager::resetForTests();
        SoundManager::resetForTests();
        engine::JniHelper::takeHostCalls();
    }

    void TearDown() override
    {
        director().reset();
        GameManager::resetForTests();
        SoundManager::resetForTests();
        EngineFixture::TearDown();
    }

    /// A new launch on a fresh install: no scene, no saved settings, new game singletons.
    void freshInstall()
    {
        director().reset();
        GameManager::resetForTests();
        SoundManager::resetForTests();
        engine::Audio::setInstance(nullptr);
        engine::SettingsStore::resetInstance();
        for (const auto& entry : std::filesystem::directory_iterator(dataDir)) std::filesystem::remove_all(entry);
    }

    engine::SettingsStore& store() { return engine::SettingsStore::instance(); }
    engine::NullAudio& audio() { return static_cast<engine::NullAudio&>(engine::Audio::instance()); }
    GameManager& game() { return GameManager::sharedGameManager(); }

    /// Runs `scene` as the first scene and draws one frame.
    void run(const engine::Ref<engine::Scene>& scene)
    {
        ASSERT_TRUE(scene);
        director().runWithScene(scene);
        frame();
    }

    /// Taps the middle of `node` as it is on screen.
    void tapNode(const engine::Node& node)
    {
        engine::Rect box = node.worldBoundingBox();
        tap(box.midX(), box.midY());
    }

    /// The screen layer of `scene` (its first child), or null.
    static engine::Node* screenOf(const engine::Scene* scene)
    {
        return scene && !scene->children().empty() ? scene->children().front().get() : nullptr;
    }

    /// The screen layer of the running scene; of the incoming scene while a transition runs.
    engine::Node* runningScreen() const
    {
        engine::Scene* scene = engine::Director::instance().runningScene();
        if (auto* transition = dynamic_cast<engine::TransitionScene*>(scene)) return screenOf(transition->incomingScene());
        return screenOf(scene);
    }

    /// The background picture of the running screen (see runningScreen), or "" if none.
    std::string runningBackground() const
    {
        auto* screen = dynamic_cast<BaseScene*>(runningScreen());
        return screen && screen->background ? screen->background->file() : std::string();
    }
};
