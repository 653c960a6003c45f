#pragma once

#include "engine/Node.h"
#include "engine/Sprite.h"

/// The nurse as the floors and the tutorial draw her: the body with both legs hung from its
/// hips behind it (anchored at their tops, z-order −1 on the body).
class NurseFigure {
public:
    /// A new body with its legs, not yet placed.
    static NurseFigure create();
    /// Walking legs, forever: the front leg turns to 7° in 0.3 s and to −7° in 0.5 s, the back
    /// leg the other way round.
    static void swingLegs(engine::Node& frontLeg, engine::Node& backLeg);

    static constexpr float legSwingDegrees = 7.0f;
    static constexpr float legForwardSeconds = 0.3f;
    static constexpr float legBackSeconds = 0.5f;

    engine::Ref<engine::Sprite> body;
    engine::Ref<engine::Sprite> frontLeg;
    engine::Ref<engine::Sprite> backLeg;
};
