#pragma once

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "EngineFixture.h"
#include "ads/TolmoAdServiceX.h"
#include "ads/TolmoHouseAdsX.h"
#include "engine/Audio.h"
#include "engine/Host.h"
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
        TolmoHouseAdsX::resetForTests();
        TolmoAdServiceX::resetForTests();
        engine::JniHelper::takeHostCalls();
    }

    void TearDown() override
    {
        director().reset();
        GameManager::resetForTests();
        SoundManager::resetForTests();
        TolmoHouseAdsX::resetForTests();
        TolmoAdServiceX::resetForTests();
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
    /// Host calls since the last take, as "Class.method(arg, ...)" with the class's last path part.
    static std::vector<std::string> takeHostCalls()
    {
        std::vector<std::string> out;
        for (const engine::HostCall& call : engine::JniHelper::takeHostCalls()) {
            std::string text = call.className.substr(call.className.rfind('/') + 1) + "." + call.method + "(";
            for (std::size_t i = 0; i < call.args.size(); ++i) {
                if (i) text += ", ";
                if (const auto* s = std::get_if<std::string>(&call.args[i]))
                    text += *s;
                else if (const auto* n = std::get_if<std::int64_t>(&call.args[i]))
                    text += std::to_string(*n);
                else
                    text += std::get<bool>(call.args[i]) ? "true" : "false";
            }
            out.push_back(text + ")");
        }
        return out;
    }

    /// The host's start on a surface of `width` × `height` pixels, with the test's folders
    /// (`resources` empty: none) and `renderer` (null: the null renderer).
    void launch(int width, int height, std::unique_ptr<engine::Renderer> renderer = nullptr,
                std::string resources = MEDIRUSH_RESOURCE_DIR)
    {
        engine::host::StartConfig config;
        config.frameSize = engine::Size(static_cast<float>(width), static_cast<float>(height));
        config.resourceDirectory = std::move(resources);
        config.writableDirectory = dataDir.string();
        config.renderer = std::move(renderer);
        engine::host::start(std::move(config));
    }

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
        if (auto* transition = dynamic_cast<engine::TransitionScene*>(scene))
            return screenOf(transition->incomingScene());
        return screenOf(scene);
    }

    /// The background picture of the running screen (see runningScreen), or "" if none.
    std::string runningBackground() const
    {
        auto* screen = dynamic_cast<BaseScene*>(runningScreen());
        return screen && screen->background ? screen->background->file() : std::string();
    }
};
