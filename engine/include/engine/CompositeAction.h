#pragma once

#include <type_traits>

#include "engine/Action.h"

namespace engine {

/// Base of the actions that run other actions on one timeline (Sequence, Spawn, Repeat). They
/// map seconds, not progress, onto their children, so long chains of short steps keep exact
/// time and the overshoot of one step carries into the next.
class CompositeAction : public ActionInterval {
public:
    /// Length in seconds as the exact sum of the children (duration() is that, rounded to float).
    double exactDuration() const { return exactDuration_; }

    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override;
    void step(float dt) override;
    void update(float t) override;
    /// Sets the children's state for `seconds` since the start; easings may pass values outside
    /// [0, duration]. Time may go back under an easing, but a finished child stays finished.
    virtual void updateToTime(double seconds) = 0;

    /// Drives `child` to `progress` (0 start, 1 end), by time if it is itself composite.
    static void updateChild(FiniteTimeAction& child, double progress);
    /// Duration of `action` in seconds, exact for composite actions.
    static double exactDurationOf(const FiniteTimeAction& action);

    /// `action` as a finite action: empty for an empty Ref, or (with an assert and a log line) for
    /// an action that never ends, such as RepeatForever.
    template <class T>
    static Ref<FiniteTimeAction> asFinite(const Ref<T>& action)
    {
        if constexpr (std::is_base_of_v<FiniteTimeAction, T>)
            return Ref<FiniteTimeAction>(action.get());
        else
            return finiteOrEmpty(action.get());
    }

protected:
    bool initWithExactDuration(double seconds);
    /// Changes on every start and stop: a child's callback that stops or restarts this action
    /// ends the walk over the children at once.
    unsigned runId() const { return runId_; }

    double exactDuration_ = 0;

private:
    static Ref<FiniteTimeAction> finiteOrEmpty(Action* action);
    unsigned runId_ = 0;
};

}  // namespace engine
