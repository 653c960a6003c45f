#pragma once

#include "BaseGameScene.h"
#include "engine/Scene.h"

class Patient;

/// The screen after every treatment: the cured patient celebrates or the lost one becomes an
/// angel, then the game goes on in the waiting room or ends. It has the HUD but no lift and
/// no HUD menu; nothing on it reacts to touches.
class EndGameScene : public BaseGameScene {
public:
    /// A new screen holding one new result screen.
    static engine::Ref<engine::Scene> scene();
    static engine::Ref<EndGameScene> create();

    bool init() override;

    /// The player has run out of lives and the game has been reset.
    bool gameOver = false;
    /// The patient whose treatment just ended; not owning (one of the game manager's patients).
    Patient* treatedPatient = nullptr;
};
