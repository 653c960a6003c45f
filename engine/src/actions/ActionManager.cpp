/*
 * Steps the actions of each target once a frame and stops them when done or removed. Each target
 * has at most one live entry, found through byTarget_, while entries_ owns them all. Actions may
 * add or remove others in the middle of a step, so removal first empties slots or marks entries.
 * Erasing waits until updating_, a nesting count, is back at zero.
 */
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
    auto found = byTarget_.find(target);
    return found == byTarget_.end() ? nullptr : found->second;
}

void ActionManager::markRemoved(Entry* entry)
{
    if (entry->removed) return;
    entry->removed = true;
    ++removedEntries_;
    auto found = byTarget_.find(entry->target);
    // The map may already point to a newer entry for the same target, which must stay.
    if (found != byTarget_.end() && found->second == entry) byTarget_.erase(found);
}

// May destroy `entry` through sweep(), so callers must not touch it afterwards.
void ActionManager::prune(Entry* entry)
{
    if (updating_) return;  // the frame's end prunes every entry
    std::erase_if(entry->actions, [](const Ref<Action>& a) { return !a; });
    if (entry->actions.empty()) markRemoved(entry);
    sweep();
}

void ActionManager::addAction(const Ref<Action>& action, Node* target, bool paused)
{
    if (!action || !target) return;
    Entry* entry = find(target);
    if (!entry) {
        entries_.push_back(std::make_unique<Entry>());
        entry = entries_.back().get();
        entry->target = target;
        // `paused` counts only for a new entry; a target that already has one keeps its present
        // state.
        entry->paused = paused;
        byTarget_[target] = entry;
    }
    entry->actions.push_back(action);
    // Started after it is in the list, so that a removal made during the start can find it.
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action)
{
    if (!action) return;
    auto stopIn = [&](Entry* entry) {
        for (auto& a : entry->actions)
            if (a.get() == action) {
                Ref<Action> keep = a;  // stop() may be the last thing that uses it
                // The slot is emptied before stop(), so a nested removal of this action finds
                // nothing and does not stop it twice.
                a.reset();
                keep->stop();
                prune(entry);
                return true;
            }
        return false;
    };
    // A running action knows its target; one that does not is looked for everywhere.
    if (Entry* entry = find(action->target()); entry && stopIn(entry)) return;
    for (std::size_t e = 0; e < entries_.size(); ++e)
        if (!entries_[e]->removed && stopIn(entries_[e].get())) return;
}

void ActionManager::removeAllActionsFromTarget(Node* target)
{
    Entry* entry = find(target);
    if (!entry) return;
    std::vector<Ref<Action>> actions;
    // Taking the list out and retiring the entry first lets stop() call back in: nested removals
    // find nothing here, and an action added to this target gets a fresh entry.
    actions.swap(entry->actions);
    markRemoved(entry);
    for (auto& action : actions)
        if (action) action->stop();
    sweep();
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
            prune(entry);
            return;
        }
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
    // Slots emptied during an update stay in the list until its end, so only filled ones count.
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
    ++updating_;  // a stopping action may remove others: the list stays put until the end
    // The size is read anew each time round, so entries that a stop() adds are emptied as well.
    for (std::size_t e = 0; e < entries_.size(); ++e) {
        Entry* entry = entries_[e].get();
        std::vector<Ref<Action>> actions;
        actions.swap(entry->actions);
        markRemoved(entry);
        for (auto& action : actions)
            if (action) action->stop();
    }
    --updating_;
    // Does nothing when called from within an update, whose own end then sweeps.
    sweep(true);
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
            // This reference keeps the action alive if its own step removes it.
            Ref<Action> action = entry->actions[i];
            if (!action) continue;
            action->step(dt);
            // The entry can still be read here because sweep() erases nothing while updating_ is
            // above zero.
            if (entry->removed) break;
            // An action removed during its step has an empty slot and was already stopped, so it
            // must not be stopped again.
            if (action->isDone() && i < entry->actions.size() && entry->actions[i] == action) {
                entry->actions[i].reset();
                action->stop();
            }
        }
    }
    --updating_;
    // Only the outermost update tidies up; an outer loop may still be indexing these lists.
    if (updating_) return;
    for (std::size_t e = 0; e < entries_.size(); ++e) {
        Entry* entry = entries_[e].get();
        if (entry->removed) continue;
        std::erase_if(entry->actions, [](const Ref<Action>& a) { return !a; });
        if (entry->actions.empty()) markRemoved(entry);
    }
    sweep(true);
}

void ActionManager::sweep(bool force)
{
    if (updating_ || !removedEntries_) return;
    // Unforced sweeps wait until half the entries are removed, which spreads the cost of the full
    // pass: of 10 entries, 4 removed are left (8 < 10), while 5 trigger it.
    if (!force && 2 * removedEntries_ < entries_.size()) return;
    std::erase_if(entries_, [](const auto& e) { return e->removed; });
    removedEntries_ = 0;
}

}  // namespace engine
