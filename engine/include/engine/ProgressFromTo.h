#pragma once

#include "engine/Action.h"

namespace engine {

/// Moves a ProgressTimer's percentage from `from` to `to` over the duration. The target must
/// be a ProgressTimer.
class ProgressFromTo : public ActionInterval {
public:
    /// Over `durationSeconds`, from `fromPercent` to `toPercent` (0 to 100).
    static Ref<ProgressFromTo> create(float durationSeconds, float fromPercent, float toPercent);
    bool initWithDuration(float durationSeconds, float fromPercent, float toPercent);

    Ref<Action> clone() const override;
    /// The same progress the other way: from `to` back to `from`.
    Ref<Action> reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float from_ = 0;
    float to_ = 0;
};

}  // namespace engine
