#pragma once

#include "WardScene.h"
#include "engine/Scene.h"

/// The floor "Ward 1": the beds of the patients in state `InWard1`.
class Ward1Scene : public WardScene {
public:
    /// A new screen holding one new ward 1.
    static engine::Ref<engine::Scene> scene();
    static engine::Ref<Ward1Scene> create(Build build = Build::AtOnce);

    Ward1Scene();
};
