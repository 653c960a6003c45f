#pragma once

#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "floors/BaseScene.h"
#include "floors/PopupLayer.h"
#include "state/BaseItem.h"
#include "state/EyeDrops.h"

/// The eye drops, second half of the eye-drops treatment: the patient's reddened eye, a
/// bottle chosen from the item picker, and a dropper in its colour that the player drags over
/// the eye. Each touch of the eye while no drop falls releases one; the redness fades with the
/// first two and the fourth cures the patient. No timer, no exit button, no way to fail.
class EyeDropScene : public BaseScene {
public:
    /// A new screen holding one new EyeDropScene.
    static engine::Ref<engine::Scene> scene();
    static engine::Ref<EyeDropScene> create();

    bool init() override;
    /// The eye sliding in from the left with its redness on it.
    void setupEye();
    /// The picker of eye-drop bottles.
    void showPopup();
    /// The picker's choice: its colour fills the dropper and every drop.
    void eyeDropSelected(BaseItem* item);
    /// A dropper of the chosen colour sliding in from the right.
    void setupDropper();
    /// Releases one drop from the dropper's tip.
    void dropIt();
    /// A drop has landed: the redness fades a step; the fourth landing is the cure.
    void droppedCallback(engine::Node* drop);

    /// A touch that begins on the dropper picks it up.
    void touchesBegan(const engine::TouchSet& touches) override;
    /// Drags the dropper; over the red eye, with no drop falling, it lets a drop go.
    void touchesMoved(const engine::TouchSet& touches) override;
    void touchesEnded(const engine::TouchSet& touches) override;

    static constexpr int popupZOrder = 25;
    static constexpr float slideSeconds = 1.0f;
    static constexpr float dropFallSeconds = 1.3f;
    static constexpr float dropGrowSeconds = 1.0f;
    static constexpr float fadeSeconds = 1.0f;
    /// Drops that cure the patient.
    static constexpr int dropsNeeded = 4;
    /// Node tag of the dropper while a finger holds it.
    static constexpr int draggedTag = 1;

    /// Dropper position minus touch position when the drag began.
    engine::Vec2 dragOffset;
    engine::Ref<PopupLayer> popup;
    /// The patient's eye; the red eye is its child.
    engine::Ref<engine::Sprite> eye;
    engine::Ref<engine::Sprite> redEye;
    engine::Ref<EyeDrops> chosenEyeDrops;
    engine::Color3B dropColor;
    /// True while no drop is falling.
    bool ready = true;
    /// Drops released so far.
    int drops = 0;
    engine::Ref<engine::Sprite> dropper;
    engine::Ref<engine::Sprite> dropperShade;
    engine::Ref<engine::Sprite> dropperLiquid;

private:
    engine::Vec2 touchInBackground(const engine::TouchSet& touches) const;
};
