#pragma once

#include "BaseScene.h"
#include "engine/Geometry.h"
#include "engine/Sprite.h"

#include <string>

class Patient;
class Treatment;

/// The walk-through of one treatment that the first Play of a launch opens: ten steps, each a
/// dimmed picture of a floor with a caption card, the nurse, pointers and a help text. A touch
/// anywhere moves on to the next step once the current one is fully shown; the skip button
/// ends the tutorial at any moment. It shows the pictures of one patient and one treatment and
/// changes no game state; it always ends in a new waiting room.
class TutorialScene : public BaseScene {
public:
    /// A new scene holding one new tutorial.
    static engine::Ref<engine::Scene> scene();
    static engine::Ref<TutorialScene> create();

    /// The screen base, the tutorial's patient and treatment, the background, the skip button
    /// and step 1.
    bool init() override;
    /// Any touch: the touches go off and the next step starts (after the tenth, the end).
    void touchesBegan(const engine::TouchSet& touches) override;
    void touchesMoved(const engine::TouchSet& touches) override;
    void touchesEnded(const engine::TouchSet& touches) override;

    /// The skip button, on the tutorial layer itself so that clearing the background keeps it.
    void addSkipButton();
    /// The step picture `picture`, dimmed, with `card` popping in at its centre and the nurse;
    /// its side panels, dimmed too, take the place of the background's.
    void setStepBackground(const std::string& picture, const std::string& card);
    /// A help bar with `text` on the background at z-order 21.
    void showHelp(const std::string& text);
    /// A bobbing arrow at `point`, turned by `angle` degrees; it becomes `pointerArrow`.
    void addPointerArrow(engine::Vec2 point, float angle);
    /// A pulsing hand at `point`; it becomes `pointerHand`.
    void addPointerHand(engine::Vec2 point);
    /// A pulsing circle at `point`.
    void addPointerCircle(engine::Vec2 point);
    /// The treatment's bubble over the patient's head.
    void addPatientBubble();

    void startStep1();
    void startStep2();
    void startStep3();
    void startStep4();
    void startStep5();
    void startStep6();
    void startStep7();
    void startStep8();
    void startStep9();
    void startStep10();
    /// The end of step 4's walk.
    void nurseMovedWaiting();
    /// The end of step 10's flight.
    void treatmentMovedToPocket();
    /// A step is fully shown: the step number goes up and touches come back.
    void switchStep();
    /// Fades through white to a new waiting room.
    void tutorialEnds();

    /// Index of the tutorial patient among the game manager's patients.
    static constexpr int patientIndex = 3;
    /// Index of the tutorial treatment ("Bone Fixing") among the game manager's treatments.
    static constexpr int treatmentIndex = 5;
    static constexpr int helpZOrder = 21;
    static constexpr int patientZOrder = 10;
    static constexpr int nurseZOrder = 11;
    static constexpr int handZOrder = 11;
    static constexpr int flyingTreatmentZOrder = 13;
    static constexpr float walkSeconds = 2.0f;
    static constexpr float flightSeconds = 2.5f;
    /// Opacity of the black that dims each step picture.
    static constexpr uint8_t dimOpacity = 150;

    /// Step on screen; 0 when built.
    int step = 0;
    /// Only their pictures are used; not owning (the game manager keeps them).
    Patient* tutorialPatient = nullptr;
    Treatment* tutorialTreatment = nullptr;
    /// The picture of the floor the current step shows.
    engine::Ref<engine::Sprite> stepPicture;
    engine::Ref<engine::Sprite> nurseBody;
    engine::Ref<engine::Sprite> nurseFrontLeg;
    engine::Ref<engine::Sprite> nurseBackLeg;
    /// Shown from step 2 to step 5.
    engine::Ref<engine::Sprite> patientSprite;
    /// The last arrow and hand added, until removed.
    engine::Ref<engine::Sprite> pointerArrow;
    engine::Ref<engine::Sprite> pointerHand;
    engine::Ref<engine::MenuItemImage> skipButton;

private:
    /// Everything on the background goes, before a step on another floor.
    void clearBackground();
    /// A sprite of `picture` at the fraction `at` of the background, added to it.
    engine::Ref<engine::Sprite> addPicture(const std::string& picture, engine::Vec2 at);
    /// The point at the fraction `at` of the background.
    engine::Vec2 fraction(engine::Vec2 at) const;
    static void removePointer(engine::Ref<engine::Sprite>& pointer);
};
