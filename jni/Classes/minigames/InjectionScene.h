#pragma once

#include "engine/Geometry.h"
#include "engine/ProgressTimer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "floors/BaseScene.h"
#include "floors/PopupLayer.h"
#include "state/Bandage.h"
#include "state/BaseItem.h"
#include "state/Injection.h"

/// The injection mini-game: the player picks a colour, taps the syringe, which travels to the
/// patient's arm and empties itself, then picks a bandage and drags it onto the blood spot.
/// Three seconds after the bandage lands the patient is cured. Only the exit button loses.
class InjectionScene : public BaseScene {
public:
    /// A new screen holding one new InjectionScene.
    static engine::Ref<engine::Scene> scene();
    static engine::Ref<InjectionScene> create();

    /// The patient's arm sliding in and the injection picker; touches stay off until a choice.
    bool init() override;
    void setupChild();
    /// The tray sliding in from the right.
    void setInjectionTray();
    /// Syringe, plunger and the liquid level in the chosen colour, on the tray.
    void setInjectionBody();
    void showInjectionPopup();
    void onInjectionSelected(BaseItem* item);
    /// A tap on the syringe: it turns and travels to the blood spot. Once emptied it no longer
    /// reacts.
    void moveInjection();
    /// The syringe empties in 3 s with the ouch sound.
    void playInjectAnimation();
    /// The blood spot shows and the syringe moves aside; then the bandage picker.
    void restoreInjection();
    void showBandagesPopup();
    void onBandageSelected(BaseItem* item);
    /// The success.
    void gotoNextScene();

    /// On the syringe: the injection; on the bandage: starts a drag.
    void touchesBegan(const engine::TouchSet& touches) override;
    /// Drags the bandage; touching the blood spot it snaps there and success follows in 3 s.
    void touchesMoved(const engine::TouchSet& touches) override;
    void touchesEnded(const engine::TouchSet& touches) override;

    static constexpr int popupZOrder = 25;
    static constexpr float slideSeconds = 1.0f;
    static constexpr float turnSeconds = 1.0f;
    static constexpr float turnDegrees = -120.0f;
    static constexpr float travelSeconds = 2.0f;
    static constexpr float emptySeconds = 3.0f;
    static constexpr float bloodFadeSeconds = 0.5f;
    static constexpr float asideSeconds = 1.0f;
    static constexpr float successDelaySeconds = 3.0f;
    /// Node tag of the bandage while a finger drags it.
    static constexpr int draggedTag = 1;

    /// Set when the syringe starts to empty; from then on taps on it do nothing.
    bool injecting = false;
    engine::Ref<engine::Sprite> patientPicture;
    /// Child of the patient picture, invisible until the injection is done.
    engine::Ref<engine::Sprite> bloodSpot;
    engine::Ref<PopupLayer> popup;
    engine::Ref<Injection> chosenInjection;
    int patientIndex = 0;
    engine::Ref<engine::Sprite> tray;
    engine::Ref<Bandage> chosenBandage;
    engine::Ref<engine::Sprite> bandage;
    /// Bandage position minus touch position when the drag began.
    engine::Vec2 dragOffset;
    engine::Ref<engine::Sprite> syringe;
    engine::Ref<engine::Sprite> plunger;
    engine::Ref<engine::Sprite> liquid;
    engine::Ref<engine::ProgressTimer> liquidLevel;

private:
    /// Removes the picker on show (with its animation) and shows `next`.
    void replacePopup(const engine::Ref<PopupLayer>& next);
};
