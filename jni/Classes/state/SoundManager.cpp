/*
 * Turns named game events into sound file paths for the engine's audio player. Most effects pass
 * through playEffect and are forgotten once started, while the two music tracks loop. The
 * footsteps are the exception among the effects: they loop, so their handle is kept in
 * walkingSoundId from start to stop.
 */
#include "SoundManager.h"

#include <utility>

#include "engine/Audio.h"
#include "engine/Random.h"

namespace {

// Owned through one retain taken at creation; kept until the process ends.
SoundManager* sharedInstance = nullptr;

engine::Audio& audio() { return engine::Audio::instance(); }

}  // namespace

SoundManager& SoundManager::sharedSoundManager()
{
    if (!sharedInstance) {
        sharedInstance = new SoundManager();
        sharedInstance->retain();
        sharedInstance->init();
    }
    return *sharedInstance;
}

void SoundManager::resetForTests()
{
    // The shared pointer becomes null before the release, so a call to sharedSoundManager() during
    // destruction would build a new instance instead of returning the dying one.
    if (SoundManager* old = std::exchange(sharedInstance, nullptr)) old->release();
}

// The `false` means no looping. The player's handle is dropped, so an effect started here cannot
// be stopped on its own.
void SoundManager::playEffect(const std::string& file) { audio().playEffect(file, false); }

void SoundManager::playBackgroundMusic() { audio().playBackgroundMusic("Sounds/background_loop_medirush.wav", true); }
void SoundManager::playTummyBG() { audio().playBackgroundMusic("Sounds/TummyScene/tummy_bg.wav", true); }
void SoundManager::pauseBackgroundMusic() { audio().pauseBackgroundMusic(); }
void SoundManager::resumeBackgroundMusic() { audio().resumeBackgroundMusic(); }

void SoundManager::playButtonClick() { playEffect("Sounds/btn_click.wav"); }
void SoundManager::playSparkleSound() { playEffect("Sounds/sparkle_short.wav"); }
void SoundManager::playOopsSound() { playEffect("Sounds/oops.wav"); }
void SoundManager::playLiftCloseSound() { playEffect("Sounds/lift_close.wav"); }
void SoundManager::playLiftOpenSound() { playEffect("Sounds/lift_open.wav"); }
void SoundManager::playLiftMovingSound() { playEffect("Sounds/lift_moving.wav"); }
void SoundManager::playPopupSound() { playEffect("Sounds/popup_sound.wav"); }
void SoundManager::playInventoryDropSound() { playEffect("Sounds/inventry_drop.wav"); }

// The remainder is 0, 1 or 2 and is the file's name: a random value of 7 gives Sounds/Child/1.wav.
void SoundManager::playChildSound() { playEffect("Sounds/Child/" + std::to_string(engine::random32() % 3) + ".wav"); }

void SoundManager::playScream() { playEffect("Sounds/TummyScene/scream.wav"); }
void SoundManager::playPoof() { playEffect("Sounds/TummyScene/poof.wav"); }

void SoundManager::playLaugh()
{
    // The remainder runs from 0 to 4, so 13 gives laugh3.wav; another laugh needs the next number
    // and a larger divisor.
    playEffect("Sounds/TummyScene/laugh" + std::to_string(engine::random32() % 5) + ".wav");
}

void SoundManager::playTargetAcquired() { playEffect("Sounds/TummyScene/focus_beep.wav"); }
void SoundManager::playShimmer() { playEffect("Sounds/TummyScene/candy_shimmer.wav"); }
void SoundManager::playOuch() { playEffect("Sounds/InjectionScene/ouch.wav"); }
void SoundManager::playFallingYell() { playEffect("Sounds/PillThrow/falling.wav"); }
void SoundManager::playWrongAnswer() { playEffect("Sounds/EyeCheckup/wrong_answer.wav"); }
void SoundManager::playCorrectAnswer() { playEffect("Sounds/EyeCheckup/correct_answer.wav"); }
void SoundManager::playBuzzer() { playEffect("Sounds/EyeCheckup/buzzer.wav"); }
void SoundManager::playHighlight() { playEffect("Sounds/EyeCheckup/word_highlight.wav"); }
void SoundManager::playBoneFixed() { playEffect("Sounds/BoneFixing/bone_fixed.wav"); }

void SoundManager::startWalkingSound() { walkingSoundId = audio().playEffect("Sounds/walking.wav", true); }

void SoundManager::stopWalkingSound()
{
    if (walkingSoundId == noSound) return;
    audio().stopEffect(walkingSoundId);
    // Forgotten after the stop, so a second call cannot pass an old handle to the player.
    walkingSoundId = noSound;
}

void SoundManager::soundsOff()
{
    // Only the volumes change; nothing is stopped, and walkingSoundId keeps its handle for a later
    // stopWalkingSound().
    audio().setBackgroundMusicVolume(0.0f);
    audio().setEffectsVolume(0.0f);
}

void SoundManager::soundsOn()
{
    audio().setBackgroundMusicVolume(1.0f);
    audio().setEffectsVolume(1.0f);
}
