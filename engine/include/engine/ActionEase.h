#pragma once

#include "engine/Action.h"

namespace engine {

/// Base of the easings: runs an inner action over the same duration, with its progress bent
/// by `ease`. An easing may overshoot (values outside [0, 1]); the inner action extrapolates.
class ActionEase : public ActionInterval {
public:
    bool initWithAction(const Ref<ActionInterval>& action);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    /// The eased progress for linear progress `t` in [0, 1]; 0 and 1 map exactly to 0 and 1.
    float ease(float t) const { return t == 0 || t == 1 ? t : curve(t); }

    /// The eased action (owned by this one).
    ActionInterval* innerAction() const { return inner_.get(); }

protected:
    /// The easing curve between the ends.
    virtual float curve(float t) const = 0;
    /// The inner action reversed, or empty when it has none (for the subclasses' reverse()).
    Ref<ActionInterval> reversedInner() const;
    /// A copy of the inner action (for the subclasses' clone()).
    Ref<ActionInterval> clonedInner() const;

    Ref<ActionInterval> inner_;

private:
    bool innerRunning_ = false;
};

}  // namespace engine
