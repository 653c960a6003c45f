#pragma once

#include "engine/Action.h"

namespace engine {

/// Hides and shows the target `blinks` times over the duration: each blink is hidden for the
/// first half of its share of the time and shown for the second. When it ends or is stopped,
/// the target gets back the visibility it had at the start.
class Blink : public ActionInterval {
public:
    /// Blinks `blinks` times (negative counts as 0) in `duration` seconds.
    static Ref<Blink> create(float duration, int blinks);

    bool init(float duration, int blinks);
    Ref<Action> clone() const override;
    /// Blinking looks the same backwards: a copy.
    Ref<Action> reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    int blinks_ = 1;
    bool originalVisible_ = true;
};

}  // namespace engine
