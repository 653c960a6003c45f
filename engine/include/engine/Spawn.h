#pragma once

#include <vector>

#include "engine/CompositeAction.h"

namespace engine {

/// Runs actions at the same time. The duration is the longest child's; a shorter child ends
/// at its own duration and the target then keeps what it left.
class Spawn : public CompositeAction {
public:
    /// Spawn of `actions`; empty entries are left out.
    static Ref<Spawn> create(std::vector<Ref<FiniteTimeAction>> actions);
    /// Spawn of its arguments: Refs of any finite action, or of Action (as reverse() gives).
    template <class... Actions>
    static Ref<Spawn> create(const Ref<Actions>&... actions)
    {
        return create(std::vector<Ref<FiniteTimeAction>>{asFinite(actions)...});
    }

    bool init(std::vector<Ref<FiniteTimeAction>> actions);
    Ref<Action> clone() const override;
    /// Every child reversed, the shorter ones delayed so that all end together; empty if one
    /// of them has no reverse.
    Ref<Action> reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void updateToTime(double seconds) override;

    const std::vector<Ref<FiniteTimeAction>>& actions() const { return actions_; }

private:
    std::vector<Ref<FiniteTimeAction>> actions_;
    std::vector<double> durations_;  // exact seconds
    std::vector<char> running_;      // started and not yet stopped
    bool started_ = false;
};

}  // namespace engine
