#pragma once

#include <memory>
#include <vector>

#include "engine/Object.h"

namespace engine {

class Action;
class Node;

/// Runs the actions of every node, once per frame. Owns the running actions; targets are not
/// owned and remove their actions before they go.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    void addAction(const Ref<Action>& action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    Action* getActionByTag(int tag, Node* target) const;
    int numberOfRunningActionsInTarget(Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    void removeAllActions();

    /// Steps every running action of every unpaused target by `dt` seconds.
    void update(float dt);

private:
    struct Entry;
    std::vector<std::unique_ptr<Entry>> entries_;
    int updating_ = 0;
    Entry* find(Node* target) const;
    void sweep();
};

}  // namespace engine
