#pragma once

#include "engine/FadeTo.h"

namespace engine {

/// Fades the target in from fully clear (opacity 0, whatever it was) to opaque (255).
class FadeIn : public FadeTo {
public:
    /// Fades in over `duration` seconds.
    static Ref<FadeIn> create(float duration);

    bool init(float duration);
    Ref<Action> clone() const override;
    /// A FadeOut.
    Ref<Action> reverse() const override;
    void startWithTarget(Node* target) override;
};

}  // namespace engine
