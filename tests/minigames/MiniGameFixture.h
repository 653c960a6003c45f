#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Transition.h"
#include "state/PatientState.h"

/// The screen fixture with what the mini-game tests add: a patient in treatment, sounds
/// heard, nodes found by picture, fingers put down at a node's own points, and the screen that
/// a transition leads to.
class MiniGameFixture : public ScreenFixture {
protected:
    /// Puts patient `index` (0 to 5) in treatment, as the ward does before a mini-game.
    void treat(int index) { game().patients[index]->state = PatientState::InTreatment; }

    /// How often `file` was started as an effect since the audio was made.
    int effectCount(const std::string& file)
    {
        const auto& effects = audio().effects();
        return static_cast<int>(
            std::count_if(effects.begin(), effects.end(), [&](const auto& e) { return e.file == file; }));
    }

    /// Every node below `root` (itself included) drawn from `picture`, in tree order.
    static std::vector<engine::Node*> findImages(engine::Node* root, const std::string& picture)
    {
        std::vector<engine::Node*> found;
        std::function<void(engine::Node*)> walk = [&](engine::Node* node) {
            if (node->imagePath() == picture) found.push_back(node);
            for (const auto& child : node->children()) walk(child.get());
        };
        if (root) walk(root);
        return found;
    }
    static engine::Node* findImage(engine::Node* root, const std::string& picture)
    {
        auto found = findImages(root, picture);
        return found.empty() ? nullptr : found.front();
    }

    /// One raw touch event at a point of `node`'s coordinates.
    void touchDown(const engine::Node& node, engine::Vec2 local) { send(0, node, local); }
    void touchMove(const engine::Node& node, engine::Vec2 local) { send(1, node, local); }
    void touchUp(const engine::Node& node, engine::Vec2 local) { send(2, node, local); }
    /// Touch down and up at a point of `node`'s coordinates.
    void tapAt(const engine::Node& node, engine::Vec2 local)
    {
        touchDown(node, local);
        touchUp(node, local);
    }

    /// The fade or rotate-and-zoom running now, or null.
    engine::TransitionScene* transition() const
    {
        return dynamic_cast<engine::TransitionScene*>(engine::Director::instance().runningScene());
    }
    /// The game's layer that the running transition leads to, or null.
    template <class Screen>
    Screen* incomingScreen() const
    {
        engine::TransitionScene* t = transition();
        return t ? dynamic_cast<Screen*>(screenOf(t->incomingScene())) : nullptr;
    }
    /// The game's layer of the running scene (no transition), or null.
    template <class Screen>
    Screen* shownScreen() const
    {
        engine::Scene* scene = engine::Director::instance().runningScene();
        if (!scene || scene->isTransition()) return nullptr;
        return dynamic_cast<Screen*>(screenOf(scene));
    }

private:
    void send(int phase, const engine::Node& node, engine::Vec2 local)
    {
        touch(phase, node.convertToWorldSpace(local));
    }
};
