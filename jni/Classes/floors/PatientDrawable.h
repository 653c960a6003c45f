#pragma once

#include "engine/Geometry.h"
#include "engine/Object.h"
#include "engine/Sprite.h"

class Patient;

/// Draws one patient: on a waiting-room seat or in a ward bed, with the bubbles that show the
/// illness and the cure. It builds the sprites; the floor adds them to the scene (only the
/// bubbles are added here, as children of the patient's sprite).
class PatientDrawable : public engine::Object {
public:
    /// A drawable for `patient`, which may be null (a free waiting-room seat).
    static engine::Ref<PatientDrawable> create(Patient* patient);
    bool init(Patient* patient);

    /// Builds `waitingSprite` just above `seat` with the seat's z-order and pops it in.
    virtual void setWaitingSprite();
    /// Builds `waitingSprite` at `point`.
    virtual void setWaitingSprite(engine::Vec2 point);
    /// Builds `bedSprite` at `point`.
    virtual void setBedSprite(engine::Vec2 point);
    /// Pops the illness picture up beside `waitingSprite`; it fades and removes itself.
    void showDiseaseBubble();
    /// Shows the picture of the needed cure beside `bedSprite`; it stays.
    void showTreatmentBubble();
    /// Takes a finished bubble off its parent.
    void removeBubble(engine::Node* bubble);

    static constexpr float popSeconds = 0.5f;
    static constexpr float bubbleFadeSeconds = 1.0f;

    /// The patient shown, or null; not owning (the game manager's patients outlive the floors).
    Patient* patient = nullptr;
    /// The waiting-room seat this drawable belongs to (waiting room only).
    engine::Ref<engine::Sprite> seat;
    engine::Ref<engine::Sprite> waitingSprite;
    engine::Ref<engine::Sprite> bedSprite;
};
