#pragma once

#include "engine/Object.h"

namespace engine {

class Node;

/// Base of every action. An action changes its target over time while it runs; the target
/// does not own its actions, the action manager does while they run.
class Action : public Object {
public:
    static constexpr int invalidTag = -1;

    /// Copy of this action in its initial state, for reuse on another node.
    virtual Ref<Action> clone() const = 0;
    /// The action that undoes this one, or an empty Ref where that makes no sense.
    virtual Ref<Action> reverse() const { return {}; }

    /// Binds the action to `target` and resets it to its start.
    virtual void startWithTarget(Node* target);
    /// Called when the action ends or is stopped; the target is released.
    virtual void stop();
    virtual bool isDone() const { return true; }
    /// Advances by `dt` seconds.
    virtual void step(float dt) {}
    /// Sets the action's state for progress `t` (0 start, 1 end).
    virtual void update(float t) {}

    /// The node that runs the action (not owning), null when not running.
    Node* target() const { return target_; }
    /// The node the action was first started on (not owning).
    Node* originalTarget() const { return originalTarget_; }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;

private:
    int tag_ = invalidTag;
};

/// An action with a duration in seconds (0 for instant actions).
class FiniteTimeAction : public Action {
public:
    float duration() const { return duration_; }
    void setDuration(float seconds) { duration_ = seconds; }

protected:
    float duration_ = 0;
};

/// An action that runs for `duration` seconds. It ends on the frame where its elapsed time
/// reaches the duration; `update` is called with elapsed ÷ duration, capped at 1.
class ActionInterval : public FiniteTimeAction {
public:
    /// Frames of 1/60 s add up with rounding error; an action whose elapsed time is within
    /// this many seconds of its duration has reached it.
    static constexpr double timeTolerance = 1e-6;

    bool initWithDuration(float seconds);
    void startWithTarget(Node* target) override;
    bool isDone() const override;
    void step(float dt) override;
    /// Seconds since the start.
    double elapsed() const { return elapsed_; }
    /// Seconds run past the end on the last step (carried into what follows in a sequence).
    double overshoot() const { return elapsed_ > duration_ ? elapsed_ - duration_ : 0; }

protected:
    double elapsed_ = 0;
};

/// An action that happens at once: `update(1)` on its first step.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return done_; }
    void step(float dt) override;

private:
    bool done_ = false;
};

}  // namespace engine
