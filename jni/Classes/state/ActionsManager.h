#pragma once

#include "engine/Action.h"
#include "engine/Object.h"

/// The two stock endless animations. Each call makes a new repeat-forever action for the
/// caller to run on one node.
class ActionsManager {
public:
    ActionsManager() = delete;

    /// Scales to `s1` in `d` seconds, then back to `s2` in `d` seconds, forever (a pulse).
    static engine::Ref<engine::Action> getRepeatingScaleAction(float d, float s2, float s1);
    /// A wobble: rotates by +a, -a, -a, +a degrees, `d` seconds each, forever.
    static engine::Ref<engine::Action> getRepeatingRotateAction(float d, float a);
};
