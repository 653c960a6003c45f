#pragma once

#include <cstddef>
#include <vector>

#include "engine/CompositeAction.h"

namespace engine {

/// Runs actions one after the other. Each child starts when the one before it ends (so it
/// starts from the state that one left) and receives the time run past that end; instant
/// actions fire on the frame in which the time passes them. The duration is the sum.
class Sequence : public CompositeAction {
public:
    /// Sequence of `actions` in order; empty entries are left out (an empty list runs nothing).
    static Ref<Sequence> create(std::vector<Ref<FiniteTimeAction>> actions);
    /// Sequence of its arguments: Refs of any finite action, or of Action (as reverse() gives).
    template <class... Actions>
    static Ref<Sequence> create(const Ref<Actions>&... actions)
    {
        return create(std::vector<Ref<FiniteTimeAction>>{asFinite(actions)...});
    }

    bool init(std::vector<Ref<FiniteTimeAction>> actions);
    Ref<Action> clone() const override;
    /// The reversed children in reverse order; empty if one of them has no reverse.
    Ref<Action> reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void updateToTime(double seconds) override;

    const std::vector<Ref<FiniteTimeAction>>& actions() const { return actions_; }

private:
    std::vector<Ref<FiniteTimeAction>> actions_;
    std::vector<double> starts_;     // seconds from the sequence's start
    std::vector<double> durations_;  // exact seconds
    std::size_t current_ = 0;        // the child that runs or runs next
    bool started_ = false;           // the first child has been started
    bool currentRunning_ = false;    // actions_[current_] is started and not stopped
};

}  // namespace engine
