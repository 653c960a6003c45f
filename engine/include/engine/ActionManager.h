#pragma once

#include <memory>
#include <unordered_map>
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
    // Entries step in the order their targets first got an action; the map finds a target's
    // entry without a scan, so a target with no actions costs nothing to pause or remove.
    std::vector<std::unique_ptr<Entry>> entries_;
    std::unordered_map<Node*, Entry*> byTarget_;
    std::size_t removedEntries_ = 0;
    int updating_ = 0;
    Entry* find(Node* target) const;
    /// Drops the finished actions of `entry`, and the entry once it has none.
    void prune(Entry* entry);
    void markRemoved(Entry* entry);
    /// Drops removed entries once they make up half the list (or always, with `force`).
    void sweep(bool force = false);
};

}  // namespace engine
