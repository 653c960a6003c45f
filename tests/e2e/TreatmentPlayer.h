#pragma once

#include "ScriptedPlayer.h"

#include <string>

/// Plays the mini-game of a treatment as a player would, from the touch that skips its intro to
/// the result screen: to a cure, or to a loss by the exit button or by running out of time.
class TreatmentPlayer {
public:
    explicit TreatmentPlayer(ScriptedPlayer& player) : player(player) {}

    /// On the intro of `treatment`: plays it; true once the result screen runs. A loss comes as the
    /// game brings it (the eye test and the pill throw run out of time, the others are left by
    /// the exit button); `quickly`, every loss is by the exit button.
    bool play(const std::string& treatment, bool win, bool quickly = false);

private:
    bool start(const std::string& scene);
    bool leaveByTheExit();
    bool cureBones();
    bool cureInjection();
    bool cureEyes();
    bool dropIntoTheEye();
    bool cureTummy();
    bool hitWithPills();
    bool steerThroughTheMaze();
    bool waitForTheResult(double within);

    ScriptedPlayer& player;
};
