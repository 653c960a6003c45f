#pragma once

#include "FloorScene.h"
#include "engine/Scene.h"

/// The top floor, "Lab", where the nurse fills her pockets with treatments. She stands by the
/// lab table and does not walk here.
class LabScene : public FloorScene {
public:
    /// A new screen holding one new lab.
    static engine::Ref<engine::Scene> scene();
    static engine::Ref<LabScene> create();

    bool init() override;
    /// The lift call box and the nurse at her lab spot.
    void setContents() override;

    /// Where the nurse stands in the lab, as fractions of the background size.
    static constexpr engine::Vec2 nurseSpot{0.26f, 0.62f};

    /// Index in the game manager's treatments of the treatment touched last.
    int selectedTreatment = 0;
};
