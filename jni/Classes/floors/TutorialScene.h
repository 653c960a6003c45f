#pragma once

#include "BaseScene.h"

class Patient;
class Treatment;

/// The walk-through of one treatment that the first Play of a launch opens. It shows the
/// pictures of one patient and one treatment and changes no game state; skipping it, at any
/// moment, leads to a new waiting room.
class TutorialScene : public BaseScene {
public:
    /// A new scene holding one new tutorial.
    static engine::Ref<engine::Scene> scene();
    static engine::Ref<TutorialScene> create();

    bool init() override;
    /// The skip button, on the tutorial layer itself so that clearing the background keeps it.
    void addSkipButton();
    /// Fades through white to a new waiting room.
    void tutorialEnds();

    /// Index of the tutorial patient among the game manager's patients.
    static constexpr int patientIndex = 3;
    /// Index of the tutorial treatment ("Bone Fixing") among the game manager's treatments.
    static constexpr int treatmentIndex = 5;

    /// Step on screen; 0 when built.
    int step = 0;
    /// Only their pictures are used; not owning (the game manager keeps them).
    Patient* tutorialPatient = nullptr;
    Treatment* tutorialTreatment = nullptr;
    engine::Ref<engine::MenuItemImage> skipButton;
};
