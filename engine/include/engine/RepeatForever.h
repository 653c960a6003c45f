#pragma once

#include "engine/Action.h"

namespace engine {

/// Runs an action again and again until stopped. Each run starts at an exact multiple of the
/// action's duration, so the time past the end of one run carries into the next and nothing
/// drifts over many runs. A zero-length action runs once a frame.
class RepeatForever : public Action {
public:
    /// `action` repeated until the node stops it.
    static Ref<RepeatForever> create(const Ref<ActionInterval>& action);

    bool init(const Ref<ActionInterval>& action);
    Ref<Action> clone() const override;
    /// The reversed action, repeated forever; empty if the action has no reverse.
    Ref<Action> reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return false; }
    void step(float dt) override;

    ActionInterval* innerAction() const { return inner_.get(); }

private:
    Ref<ActionInterval> inner_;
    double innerDuration_ = 0;  // exact seconds of one run
    double elapsed_ = 0;        // seconds since the start
    double runStart_ = 0;       // when the current run started
    unsigned runId_ = 0;        // changes on every start and stop (see CompositeAction)
    bool innerRunning_ = false;
};

}  // namespace engine
