#pragma once

#include "engine/Node.h"
#include "engine/Sprite.h"

/// The nurse as the floors and the tutorial draw her: the body with both legs hung from its
/// hips behind it (anchored at their tops, z-order −1 on the body).
class NurseFigure {
public:
    NurseFigure() = delete;

    /// A new body, not yet placed, with its legs hung on it; the legs are handed back in
    /// `frontLeg` and `backLeg`.
    static engine::Ref<engine::Sprite> create(engine::Ref<engine::Sprite>& frontLeg,
                                              engine::Ref<engine::Sprite>& backLeg);
    /// Walking legs, forever: the front leg turns to 7° in 0.3 s and to −7° in 0.5 s, the back
    /// leg the other way round.
    static void swingLegs(engine::Node& frontLeg, engine::Node& backLeg);
    /// Ends a walk: no actions left on the body and the legs, both legs straight again.
    static void standStill(engine::Node& body, engine::Node& frontLeg, engine::Node& backLeg);

    static constexpr float legSwingDegrees = 7.0f;
    static constexpr float legForwardSeconds = 0.3f;
    static constexpr float legBackSeconds = 0.5f;
};
