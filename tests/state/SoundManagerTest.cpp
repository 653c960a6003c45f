/*
 * Checks which file each SoundManager operation plays, whether it loops, and how the footsteps and
 * the global volumes behave. A NullAudio takes the place of the audio engine and records the
 * calls, so the tests compare its lists and flags and nothing has to be heard. Effects and music
 * are recorded apart, and several tests check that one leaves the other alone.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "StateFixture.h"
#include "engine/Audio.h"

namespace {

class SoundManagerTest : public StateFixture {
protected:
    void SetUp() override
    {
        StateFixture::SetUp();
        auto recorder = std::make_unique<engine::NullAudio>();
        // The raw pointer is taken before the move, because the unique_ptr is empty afterwards.
        // The audio engine owns the recorder from then on, and this pointer only watches it.
        audio = recorder.get();
        engine::Audio::setInstance(std::move(recorder));
    }

    SoundManager& sounds() { return SoundManager::sharedSoundManager(); }

    // Finds a recorded effect by the handle that starting it returned, or gives null when no
    // record has it. A stopped effect stays in the list with `playing` false, so it can still be
    // looked up after the stop.
    const engine::NullAudio::Effect* effect(unsigned handle) const
    {
        for (const auto& e : audio->effects())
            if (e.handle == handle) return &e;
        return nullptr;
    }

    engine::NullAudio* audio = nullptr;
};

}  // namespace

TEST_F(SoundManagerTest, EachOperationPlaysItsOwnFileOnce)
{
    // Pairs each operation with the file it must play. A new one-shot sound needs only a new row,
    // since the loop and the count below follow the table.
    const std::pair<void (SoundManager::*)(), const char*> cases[] = {
        {&SoundManager::playButtonClick, "Sounds/btn_click.wav"},
        {&SoundManager::playSparkleSound, "Sounds/sparkle_short.wav"},
        {&SoundManager::playOopsSound, "Sounds/oops.wav"},
        {&SoundManager::playLiftCloseSound, "Sounds/lift_close.wav"},
        {&SoundManager::playLiftOpenSound, "Sounds/lift_open.wav"},
        {&SoundManager::playLiftMovingSound, "Sounds/lift_moving.wav"},
        {&SoundManager::playPopupSound, "Sounds/popup_sound.wav"},
        {&SoundManager::playInventoryDropSound, "Sounds/inventry_drop.wav"},
        {&SoundManager::playScream, "Sounds/TummyScene/scream.wav"},
        {&SoundManager::playPoof, "Sounds/TummyScene/poof.wav"},
        {&SoundManager::playTargetAcquired, "Sounds/TummyScene/focus_beep.wav"},
        {&SoundManager::playShimmer, "Sounds/TummyScene/candy_shimmer.wav"},
        {&SoundManager::playOuch, "Sounds/InjectionScene/ouch.wav"},
        {&SoundManager::playFallingYell, "Sounds/PillThrow/falling.wav"},
        {&SoundManager::playWrongAnswer, "Sounds/EyeCheckup/wrong_answer.wav"},
        {&SoundManager::playCorrectAnswer, "Sounds/EyeCheckup/correct_answer.wav"},
        {&SoundManager::playBuzzer, "Sounds/EyeCheckup/buzzer.wav"},
        {&SoundManager::playHighlight, "Sounds/EyeCheckup/word_highlight.wav"},
        {&SoundManager::playBoneFixed, "Sounds/BoneFixing/bone_fixed.wav"},
    };
    for (const auto& [play, file] : cases) {
        (sounds().*play)();
        // Stops the test before back() is called on an empty list, which would be undefined
        // behaviour.
        ASSERT_FALSE(audio->effects().empty());
        EXPECT_EQ(audio->effects().back().file, file);
        EXPECT_FALSE(audio->effects().back().loop) << file;
    }
    // The loop looks only at the newest effect, so an operation that played two sounds could slip
    // through there. The total catches it: 19 rows must leave exactly 19 effects.
    EXPECT_EQ(audio->effects().size(), std::size(cases));
    EXPECT_EQ(audio->currentMusic(), "") << "effects never touch the music";
}

TEST_F(SoundManagerTest, MusicLoopsAndReplacesWhatPlays)
{
    sounds().playBackgroundMusic();
    EXPECT_EQ(audio->currentMusic(), "Sounds/background_loop_medirush.wav");
    EXPECT_TRUE(audio->musicLoops());
    // Started without stopping the first track, so the new file must take its place as the current
    // music.
    sounds().playTummyBG();
    EXPECT_EQ(audio->currentMusic(), "Sounds/TummyScene/tummy_bg.wav");
    EXPECT_TRUE(audio->musicLoops());
    sounds().pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    sounds().resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_TRUE(audio->effects().empty());
}

TEST_F(SoundManagerTest, RandomVoicesComeOnlyFromTheirSets)
{
    // Sets drop the repeats, so comparing them with the full lists checks two things at once: no
    // other file is ever played, and each listed file does turn up.
    std::set<std::string> children, laughs;
    // A hundred draws make a missing file very unlikely. With even picks among five laughs, the
    // chance that some laugh never comes up is about 5 × 0.8^100, or one in a billion.
    for (int i = 0; i < 100; ++i) {
        sounds().playChildSound();
        children.insert(audio->effects().back().file);
        sounds().playLaugh();
        laughs.insert(audio->effects().back().file);
    }
    EXPECT_EQ(children, (std::set<std::string>{"Sounds/Child/0.wav", "Sounds/Child/1.wav", "Sounds/Child/2.wav"}));
    EXPECT_EQ(laughs, (std::set<std::string>{"Sounds/TummyScene/laugh0.wav", "Sounds/TummyScene/laugh1.wav",
                                             "Sounds/TummyScene/laugh2.wav", "Sounds/TummyScene/laugh3.wav",
                                             "Sounds/TummyScene/laugh4.wav"}));
}

TEST_F(SoundManagerTest, StoppingFootstepsThatDoNotPlayDoesNothing)
{
    // noSound marks that no footsteps are playing. Stopping in that state must leave the marker as
    // it is and start nothing, however often it is done.
    EXPECT_EQ(sounds().walkingSoundId, SoundManager::noSound);
    sounds().stopWalkingSound();
    sounds().stopWalkingSound();
    EXPECT_EQ(sounds().walkingSoundId, SoundManager::noSound);
    EXPECT_TRUE(audio->effects().empty());

    sounds().startWalkingSound();
    unsigned handle = sounds().walkingSoundId;
    ASSERT_NE(handle, SoundManager::noSound);
    ASSERT_NE(effect(handle), nullptr);
    EXPECT_EQ(effect(handle)->file, "Sounds/walking.wav");
    EXPECT_TRUE(effect(handle)->loop);
    sounds().stopWalkingSound();
    // Stopping has to do both: end the loop in the audio engine and set the marker back, so that a
    // later stop does not use an old handle.
    EXPECT_FALSE(effect(handle)->playing);
    EXPECT_EQ(sounds().walkingSoundId, SoundManager::noSound);
    sounds().stopWalkingSound();  // the second stop finds nothing to stop
    EXPECT_EQ(audio->effects().size(), 1u);
}

// walkingSoundId has room for one handle, and a second start overwrites it. A stop therefore
// reaches only the loop started last, so callers need to pair each start with a stop.
TEST_F(SoundManagerTest, SecondStartWithoutStopKeepsOnlyTheNewHandle)
{
    sounds().startWalkingSound();
    unsigned first = sounds().walkingSoundId;
    sounds().startWalkingSound();
    unsigned second = sounds().walkingSoundId;
    EXPECT_NE(first, second);
    sounds().stopWalkingSound();
    EXPECT_TRUE(effect(first)->playing) << "the first loop is no longer known and goes on";
    EXPECT_FALSE(effect(second)->playing);
}

TEST_F(SoundManagerTest, MutingSetsBothGlobalVolumes)
{
    sounds().soundsOff();
    // Exact comparison of floats is fine here, because 0 and 1 have exact representations and no
    // arithmetic is involved.
    EXPECT_EQ(audio->backgroundMusicVolume(), 0.0f);
    EXPECT_EQ(audio->effectsVolume(), 0.0f);
    sounds().playButtonClick();
    EXPECT_EQ(audio->effectsVolume(), 0.0f) << "a new effect does not bring the sound back";
    sounds().soundsOn();
    EXPECT_EQ(audio->backgroundMusicVolume(), 1.0f);
    EXPECT_EQ(audio->effectsVolume(), 1.0f);
}
