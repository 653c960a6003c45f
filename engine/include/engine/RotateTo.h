#pragma once

#include "engine/Action.h"

namespace engine {

/// Turns the target to `degrees` (clockwise) the short way round, like a clock hand: never by
/// more than 180°. The rotation ends at exactly `degrees`.
class RotateTo : public ActionInterval {
public:
    /// Turns to `degrees` in `duration` seconds.
    static Ref<RotateTo> create(float duration, float degrees);

    bool init(float duration, float degrees);
    Ref<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float end_ = 0;
    float start_ = 0;
    float turn_ = 0;  // signed degrees from start_ to end_, in (−180, 180]
};

}  // namespace engine
