#pragma once

#include <cstdint>
#include <vector>

#include "engine/Object.h"
#include "engine/Touch.h"

namespace engine {

class Layer;
class Node;

/// Delivers touches to the layers that asked for them. OneByOne handlers come first, by
/// priority (equal priorities: topmost first); a swallowing handler that claims a touch keeps
/// it from everything after it. The touches left go as one set to every AllAtOnce layer, in
/// drawing order, topmost first. Only layers in the running scene are reached.
class TouchDispatcher {
public:
    enum class Phase { Began, Moved, Ended, Cancelled };

    void addHandler(Layer* layer);
    void removeHandler(Layer* layer);
    bool isRegistered(const Layer* layer) const;
    /// Off: every event is dropped (the director switches it off during transitions).
    void setDispatchEnabled(bool enabled) { enabled_ = enabled; }
    bool isDispatchEnabled() const { return enabled_; }

    /// Delivers one event; `root` is the running scene, which gives the drawing order.
    void dispatch(Phase phase, const TouchSet& touches, Node* root);
    /// Gives `touch` to `taker` alone among the OneByOne handlers: every other handler that
    /// claimed it gets touchCancelled now and nothing more of it (a scroll view taking a drag
    /// from the menu item it started on).
    void takeTouch(Layer* taker, Touch& touch);

private:
    struct Handler {
        Layer* layer;  // not owned; removed in the layer's onExit
        std::vector<int> claimed;
    };
    Handler* find(const Layer* layer);
    std::vector<Handler> handlers_;
    bool enabled_ = true;
};

}  // namespace engine
