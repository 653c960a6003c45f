#pragma once

#include "BaseGameScene.h"
#include "engine/Scene.h"

class Patient;

/// The screen after every treatment: the cured patient celebrates or the lost one becomes an
/// angel, then the game goes on in the waiting room (8 s after a cure, 9 s after a loss) or,
/// when the loss took the last life, the game is reset and saved and a game-over panel leads to
/// the main menu. It has the HUD but no lift and no HUD menu; nothing on it reacts to touches
/// except the panel's close button.
class EndGameScene : public BaseGameScene {
public:
    /// A new screen holding one new result screen.
    static engine::Ref<engine::Scene> scene();
    static engine::Ref<EndGameScene> create();

    bool init() override;
    /// Finds the treated patient and starts the cured or the lost animation; after the loss
    /// of the last life it resets and saves the game first.
    void setContents();

    /// Cured, first step: the nurse, and the celebrating patient walking in from the right.
    void addCelebStuff();
    /// Cured, second step: the well-done badge spins in.
    void patientMovedIn();
    /// Cured, last step: sparkles in the four quarters, then a pause.
    void wellDoneAdded();
    /// Lost: the angel with flapping wings floats up and fades, a lost-life heart blinks on it.
    void addAngel();
    /// Takes the lost-life heart away and plays the oops sound.
    void removeLifeLost(engine::Node* heart);
    /// The patient goes home; then the game-over panel or a new waiting room.
    void allAnimationsEnded();
    /// The game-over panel over a dimmed screen.
    void showGameOver();
    /// The panel's close button: to the main menu.
    void crossButtonPressed();
    /// Replaces the running screen by `next` through a 2 s fade through white, then clicks.
    void startScene(const engine::Ref<engine::Scene>& next);

    static constexpr float walkInSeconds = 3.0f;
    static constexpr float badgeSeconds = 2.0f;
    static constexpr float celebrationPauseSeconds = 3.0f;
    static constexpr float angelPauseSeconds = 3.0f;
    static constexpr float angelRiseSeconds = 5.0f;
    static constexpr float angelFadeSeconds = 4.0f;
    static constexpr float fadeSeconds = 2.0f;
    static constexpr int celebrationZOrder = 12;

    /// The player has run out of lives and the game has been reset.
    bool gameOver = false;
    /// The patient whose treatment just ended, or null if none was; not owning (one of the
    /// game manager's patients).
    Patient* treatedPatient = nullptr;
};
