#pragma once

#include "WardScene.h"
#include "engine/Scene.h"

/// The floor "Ward 2": the beds of the patients in state `InWard2`.
class Ward2Scene : public WardScene {
public:
    /// A new screen holding one new ward 2.
    static engine::Ref<engine::Scene> scene();
    static engine::Ref<Ward2Scene> create(Build build = Build::AtOnce);

    Ward2Scene();
};
