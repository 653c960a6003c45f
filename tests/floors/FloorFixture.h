#pragma once

#include "ScreenFixture.h"
#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "floors/BaseGameScene.h"
#include "minigames/MiniTutorialScene.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

/// The screen fixture with what the floor tests add: sounds heard, the running floor, nodes
/// found by picture, and touches at a node's own points.
class FloorFixture : public ScreenFixture {
protected:
    /// How often `file` was started as an effect.
    int effectCount(const std::string& file)
    {
        const auto& effects = audio().effects();
        return static_cast<int>(
            std::count_if(effects.begin(), effects.end(), [&](const auto& e) { return e.file == file; }));
    }
    /// Looping effects that are playing now.
    int playingLoops()
    {
        const auto& effects = audio().effects();
        return static_cast<int>(
            std::count_if(effects.begin(), effects.end(), [](const auto& e) { return e.loop && e.playing; }));
    }

    /// The game's layer in the running scene (the screen), or null.
    engine::Node* screen()
    {
        engine::Scene* scene = director().runningScene();
        if (!scene || scene->isTransition() || scene->children().empty()) return nullptr;
        return scene->children().front().get();
    }
    template <class T>
    T* screenAs()
    {
        return dynamic_cast<T*>(screen());
    }

    /// The number of the mini-game whose intro is the running screen; 0 when it is none.
    int shownMiniGame()
    {
        auto* intro = screenAs<MiniTutorialScene>();
        return intro ? intro->gameNumber : 0;
    }

    /// Every node below `root` (itself included) for which `match` holds, in tree order.
    static std::vector<engine::Node*> findAll(engine::Node* root, const std::function<bool(engine::Node&)>& match)
    {
        std::vector<engine::Node*> found;
        std::function<void(engine::Node*)> walk = [&](engine::Node* node) {
            if (match(*node)) found.push_back(node);
            for (const auto& child : node->children()) walk(child.get());
        };
        if (root) walk(root);
        return found;
    }
    static std::vector<engine::Node*> findImages(engine::Node* root, const std::string& picture)
    {
        return findAll(root, [&](engine::Node& n) { return n.imagePath() == picture; });
    }
    static engine::Node* findImage(engine::Node* root, const std::string& picture)
    {
        auto found = findImages(root, picture);
        return found.empty() ? nullptr : found.front();
    }

    /// Touch down and up at a point of `node`'s own coordinates.
    void tapAt(const engine::Node& node, engine::Vec2 local)
    {
        engine::Vec2 world = node.convertToWorldSpace(local);
        tap(world.x, world.y);
    }
};

/// A floor with only what the base gives: background, nurse, HUD, lift and HUD menu. It
/// counts the nurse's arrival checks and keeps the hooks' touches switch of a real floor.
class TestFloor : public BaseGameScene {
public:
    static engine::Ref<engine::Scene> scene(engine::Ref<TestFloor>* made = nullptr)
    {
        engine::Ref<TestFloor> floor = engine::makeInitialised<TestFloor>();
        if (made) *made = floor;
        return sceneWith(floor);
    }
    bool init() override
    {
        if (!BaseGameScene::init()) return false;
        setBackground("1_WaitingRoom/waiting_background.png");
        addNurse();
        addHud();
        return true;
    }
    void checkPatient() override { ++checks; }
    int checks = 0;
};
