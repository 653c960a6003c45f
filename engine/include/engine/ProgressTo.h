#pragma once

#include "engine/Action.h"

namespace engine {

/// Moves a ProgressTimer's percentage from wherever it is to `percent` over the duration.
/// The target must be a ProgressTimer.
class ProgressTo : public ActionInterval {
public:
    /// Over `durationSeconds`, to `percent` (0 to 100).
    static Ref<ProgressTo> create(float durationSeconds, float percent);
    bool initWithDuration(float durationSeconds, float percent);

    Ref<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float to_ = 0;
    float from_ = 0;
};

}  // namespace engine
