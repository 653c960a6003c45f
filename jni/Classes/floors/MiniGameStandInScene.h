#pragma once

#include "BaseScene.h"
#include "engine/Scene.h"

/// A stand-in for a mini-game that is not built yet, opened in place of its intro: the mini-game's own
/// background with the exit button. A touch anywhere ends the treatment as won, the exit
/// button ends it as lost, so a patient's whole road can be played. Not the intro card itself:
/// no card, no pointing hand, no mini-game after it.
class MiniGameStandInScene : public BaseScene {
public:
    /// A new screen for mini-game `number` (1 to 6; other numbers stand on mini-game 1's
    /// background).
    static engine::Ref<engine::Scene> scene(int number);
    static engine::Ref<MiniGameStandInScene> create(int number);

    bool init(int number);
    /// The first touch that misses the exit button wins the treatment.
    void touchesBegan(const engine::TouchSet& touches) override;

    /// The background of mini-game `number`.
    static const char* backgroundFor(int number);

    /// Mini-games are numbered 1 to this.
    static constexpr int miniGames = 6;

    int number = 1;
    /// Set once the treatment has been ended, so that a second touch cannot end it again.
    bool ended = false;
};
