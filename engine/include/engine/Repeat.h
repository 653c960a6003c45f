#pragma once

#include "engine/CompositeAction.h"

namespace engine {

/// Runs an action `times` times in a row, restarting it each time (so a MoveBy moves on from
/// where the last run ended). An instant action fires `times` times on the first frame.
class Repeat : public CompositeAction {
public:
    /// `action` run `times` times; the duration is times × the action's duration.
    static Ref<Repeat> create(const Ref<FiniteTimeAction>& action, unsigned times);

    bool init(const Ref<FiniteTimeAction>& action, unsigned times);
    Ref<Action> clone() const override;
    /// The reversed action, as many times; empty if the action has no reverse.
    Ref<Action> reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void updateToTime(double seconds) override;

    FiniteTimeAction* innerAction() const { return inner_.get(); }
    unsigned times() const { return times_; }

private:
    // A callback of the inner action may stop or restart this repeat: each step is false when
    // that ended run `run` of it, and the caller stops at once.
    /// Starts the next run of the inner action.
    bool startRun(unsigned run);
    /// Brings the inner action's run to its end and counts it.
    bool finishRun(unsigned run);

    Ref<FiniteTimeAction> inner_;
    unsigned times_ = 0;
    double innerDuration_ = 0;  // exact seconds of one run
    unsigned completed_ = 0;    // runs finished
    bool innerRunning_ = false;
};

}  // namespace engine
