#pragma once

#include <cstdint>
#include <string>

#include "engine/Object.h"

/// The one place that names the game's sound files. Plays through the engine's audio player;
/// muting works on the player's global volumes, so there is no mute flag here.
class SoundManager : public engine::Object {
public:
    /// The one instance, created (and stored before its `init`) on first use.
    static SoundManager& sharedSoundManager();
    /// Drops the instance so that the next sharedSoundManager() starts with no footsteps
    /// playing. For tests only.
    static void resetForTests();

    bool init() { return true; }

    // Background music: looping, replaces what plays.
    void playBackgroundMusic();
    void playTummyBG();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();

    // Sound effects, played once.
    void playButtonClick();
    void playSparkleSound();
    void playOopsSound();
    void playLiftCloseSound();
    void playLiftOpenSound();
    void playLiftMovingSound();
    void playPopupSound();
    void playInventoryDropSound();
    /// One of the three children's voices, at random.
    void playChildSound();
    void playScream();
    void playPoof();
    /// One of the five germ laughs, at random.
    void playLaugh();
    void playTargetAcquired();
    void playShimmer();
    void playOuch();
    void playFallingYell();
    void playWrongAnswer();
    void playCorrectAnswer();
    void playBuzzer();
    void playHighlight();
    void playBoneFixed();

    /// Starts the looping footsteps and keeps their handle. A second start without a stop
    /// leaves the first loop playing: stop before starting again.
    void startWalkingSound();
    /// Stops the footsteps if they play; otherwise does nothing.
    void stopWalkingSound();

    /// Music and effects volume 0.
    void soundsOff();
    /// Music and effects volume 1.
    void soundsOn();

    static constexpr uint32_t noSound = 0xffffffffu;
    /// Handle of the playing footsteps, or `noSound`.
    uint32_t walkingSoundId = noSound;

private:
    SoundManager() = default;
    void playEffect(const std::string& file);
};
