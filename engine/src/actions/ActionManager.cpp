#include "engine/ActionManager.h"

#include <algorithm>

#include "engine/Action.h"
#include "engine/Node.h"

namespace engine {

struct ActionManager::Entry {
    Node* target;  // not owned
    std::vector<Ref<Action>> actions;
    bool paused = false;
    bool removed = false;
};

ActionManager::ActionManager() = default;
ActionManager::~ActionManager() = default;

ActionManager::Entry* ActionManager::find(Node* target) const
{
    for (const auto& entry : entries_)
        if (!entry->removed && entry->target == target) return entry.get();
    return nullptr;
}

void ActionManager::addAction(const Ref<Action>& action, Node* target, bool paused)
{
    if (!action || !target) return;
    Entry* entry = find(target);
    if (!entry) {
        entries_.push_back(std::make_unique<Entry>());
        entry = entries_.back().get();
        entry->target = target;
        entry->paused = paused;
    }
    entry->actions.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action)
{
    if (!action) return;
    for (auto& entry : entries_) {
        auto& list = entry->actions;
        for (auto& a : list)
            if (a.get() == action) {
                Ref<Action> keep = a;  // stop() may be the last thing that uses it
                a.reset();
                keep->stop();
                break;
            }
    }
    if (!updating_) sweep();
}

void ActionManager::removeAllActionsFromTarget(Node* target)
{
    Entry* entry = find(target);
    if (!entry) return;
    std::vector<Ref<Action>> actions;
    actions.swap(entry->actions);
    entry->removed = true;
    for (auto& action : actions)
        if (action) action->stop();
    if (!updating_) sweep();
}

void ActionManager::removeActionByTag(int tag, Node* target)
{
    Entry* entry = find(target);
    if (!entry) return;
    for (auto& a : entry->actions)
        if (a && a->tag() == tag) {
            Ref<Action> keep = a;
            a.reset();
            keep->stop();
            break;
        }
    if (!updating_) sweep();
}

Action* ActionManager::getActionByTag(int tag, Node* target) const
{
    Entry* entry = find(target);
    if (!entry) return nullptr;
    for (auto& a : entry->actions)
        if (a && a->tag() == tag) return a.get();
    return nullptr;
}

int ActionManager::numberOfRunningActionsInTarget(Node* target) const
{
    Entry* entry = find(target);
    if (!entry) return 0;
    return static_cast<int>(
        std::count_if(entry->actions.begin(), entry->actions.end(), [](auto& a) { return bool(a); }));
}

void ActionManager::pauseTarget(Node* target)
{
    if (Entry* entry = find(target)) entry->paused = true;
}

void ActionManager::resumeTarget(Node* target)
{
    if (Entry* entry = find(target)) entry->paused = false;
}

void ActionManager::removeAllActions()
{
    for (auto& entry : entries_) {
        std::vector<Ref<Action>> actions;
        actions.swap(entry->actions);
        entry->removed = true;
        for (auto& action : actions)
            if (action) action->stop();
    }
    if (!updating_) sweep();
}

void ActionManager::update(float dt)
{
    ++updating_;
    // Index loops: an action may start others (appended, first step next frame) or stop any.
    std::size_t entryCount = entries_.size();
    for (std::size_t e = 0; e < entryCount && e < entries_.size(); ++e) {
        Entry* entry = entries_[e].get();
        if (entry->removed || entry->paused) continue;
        std::size_t actionCount = entry->actions.size();
        for (std::size_t i = 0; i < actionCount && i < entry->actions.size(); ++i) {
            Ref<Action> action = entry->actions[i];
            if (!action) continue;
            action->step(dt);
            if (entry->removed) break;
            if (action->isDone() && i < entry->actions.size() && entry->actions[i] == action) {
                entry->actions[i].reset();
                action->stop();
            }
        }
    }
    --updating_;
    if (!updating_) sweep();
}

void ActionManager::sweep()
{
    for (auto& entry : entries_) {
        auto& list = entry->actions;
        list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<Action>& a) { return !a; }), list.end());
        if (list.empty()) entry->removed = true;
    }
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const auto& e) { return e->removed; }),
                   entries_.end());
}

}  // namespace engine
