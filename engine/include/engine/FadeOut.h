#pragma once

#include "engine/FadeTo.h"

namespace engine {

/// Fades the target out from opaque (255, whatever it was) to fully clear (0).
class FadeOut : public FadeTo {
public:
    /// Fades out over `duration` seconds.
    static Ref<FadeOut> create(float duration);

    bool init(float duration);
    Ref<Action> clone() const override;
    /// A FadeIn.
    Ref<Action> reverse() const override;
    void startWithTarget(Node* target) override;
};

}  // namespace engine
