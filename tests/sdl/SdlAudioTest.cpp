#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>

#include "EngineFixture.h"
#include "audio/sdl/SdlAudio.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/SdlAudioFactory.h"

using namespace engine;

namespace {

// A mono 16-bit PCM WAV file of `milliseconds` of a quiet tone.
void writeWav(const std::filesystem::path& path, int milliseconds)
{
    const int rate = 22050;
    const int samples = rate * milliseconds / 1000;
    std::vector<char> data(44 + samples * 2);
    auto put32 = [&](int at, uint32_t v) { std::memcpy(&data[at], &v, 4); };
    auto put16 = [&](int at, uint16_t v) { std::memcpy(&data[at], &v, 2); };
    std::memcpy(&data[0], "RIFF", 4);
    put32(4, 36 + samples * 2);
    std::memcpy(&data[8], "WAVEfmt ", 8);
    put32(16, 16);
    put16(20, 1);
    put16(22, 1);
    put32(24, rate);
    put32(28, rate * 2);
    put16(32, 2);
    put16(34, 16);
    std::memcpy(&data[36], "data", 4);
    put32(40, samples * 2);
    for (int i = 0; i < samples; ++i)
        put16(44 + i * 2, static_cast<uint16_t>(static_cast<int16_t>(1000 * std::sin(i * 0.05))));
    std::ofstream(path, std::ios::binary).write(data.data(), static_cast<std::streamsize>(data.size()));
}

int countMentioning(const std::vector<std::string>& lines, const std::string& part)
{
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [&](const std::string& l) { return l.find(part) != std::string::npos; }));
}

}  // namespace

// Sounds in the test's own folder, played through SDL's dummy driver: it consumes samples in
// real time without a sound card.
class SdlAudioTest : public testsupport::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        FileUtils::instance().setResourceDirectory(dataDir.string());
        std::filesystem::create_directories(dataDir / "Sounds");
        // long enough to be still playing when the test looks, on a machine busy with other work
        writeWav(dataDir / "Sounds/click.wav", 1000);
        writeWav(dataDir / "Sounds/loop.wav", 2000);
        std::ofstream(dataDir / "Sounds/garbage.wav") << "RIFF? no, just text";
    }
    void TearDown() override
    {
        unsetenv("SDL_AUDIODRIVER");
        EngineFixture::TearDown();
    }
};

TEST_F(SdlAudioTest, EffectsHaveHandlesLoopAndStop)
{
    SdlAudio audio;
    ASSERT_TRUE(audio.hasDevice()) << "SDL's dummy audio driver, which every SDL has, did not open";
    EXPECT_TRUE(takeLogLines().empty());

    // Each is asked about as soon as it starts: on a loaded machine (an emulated processor)
    // decoding the next file may outlast the one-second click.
    unsigned once = audio.playEffect("Sounds/click.wav");
    EXPECT_TRUE(audio.isEffectPlaying(once));
    unsigned looped = audio.playEffect("Sounds/click.wav", true);
    EXPECT_TRUE(audio.isEffectPlaying(looped));
    unsigned long_ = audio.playEffect("Sounds/loop.wav");
    EXPECT_NE(once, 0u);
    EXPECT_NE(once, looped);
    EXPECT_NE(looped, long_);
    EXPECT_EQ(audio.cachedEffectCount(), 2u);  // click.wav decoded once
    EXPECT_EQ(audio.takeStartedEffects(),
              (std::vector<std::string>{"Sounds/click.wav", "Sounds/click.wav", "Sounds/loop.wav"}));

    audio.stopEffect(long_);
    EXPECT_FALSE(audio.isEffectPlaying(long_));
    // Real time passes in the dummy driver: the one-second click ends, its loop goes on.
    for (int waited = 0; audio.isEffectPlaying(once) && waited < 10000; waited += 50) SDL_Delay(50);
    EXPECT_FALSE(audio.isEffectPlaying(once));
    EXPECT_TRUE(audio.isEffectPlaying(looped));

    // A handle whose channel was reused stops nothing but its own effect.
    unsigned next = audio.playEffect("Sounds/loop.wav");
    audio.stopEffect(once);
    EXPECT_TRUE(audio.isEffectPlaying(next));
    audio.stopAllEffects();
    EXPECT_FALSE(audio.isEffectPlaying(looped));
    EXPECT_FALSE(audio.isEffectPlaying(next));
}

TEST_F(SdlAudioTest, OneMusicChannelPlaysPausesResumesAndIsReplaced)
{
    SdlAudio audio;
    ASSERT_TRUE(audio.hasDevice()) << "SDL's dummy audio driver, which every SDL has, did not open";
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.playBackgroundMusic("Sounds/loop.wav", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.currentMusic(), "Sounds/loop.wav");
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.playBackgroundMusic("Sounds/click.wav", false);
    EXPECT_EQ(audio.currentMusic(), "Sounds/click.wav");
    for (int waited = 0; audio.isBackgroundMusicPlaying() && waited < 10000; waited += 50) SDL_Delay(50);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());  // played once, to its end
    audio.playBackgroundMusic("Sounds/loop.wav", true);
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_TRUE(takeLogLines().empty());
}

TEST_F(SdlAudioTest, VolumesGoToTheMixerWithinZeroToOne)
{
    SdlAudio audio;
    ASSERT_TRUE(audio.hasDevice()) << "SDL's dummy audio driver, which every SDL has, did not open";
    const std::pair<float, float> cases[] = {
        {0.5f, 0.5f}, {2, 1}, {-1, 0}, {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (auto [asked, kept] : cases) {
        SCOPED_TRACE(asked);
        audio.setBackgroundMusicVolume(asked);
        audio.setEffectsVolume(asked);
        EXPECT_FLOAT_EQ(audio.backgroundMusicVolume(), kept);
        EXPECT_FLOAT_EQ(audio.effectsVolume(), kept);
        EXPECT_EQ(Mix_VolumeMusic(-1), std::lround(kept * MIX_MAX_VOLUME));
        EXPECT_EQ(Mix_Volume(-1, -1), std::lround(kept * MIX_MAX_VOLUME));
    }
    // An effect started later plays at the volume in force.
    audio.setEffectsVolume(0.25f);
    audio.playEffect("Sounds/loop.wav");
    EXPECT_EQ(Mix_Volume(0, -1), 32);
}

TEST_F(SdlAudioTest, MissingOrUndecodableFilesAreSilentAndLoggedOnce)
{
    SdlAudio audio;
    ASSERT_TRUE(audio.hasDevice()) << "SDL's dummy audio driver, which every SDL has, did not open";
    for (const char* file : {"Sounds/missing.wav", "Sounds/garbage.wav"}) {
        SCOPED_TRACE(file);
        takeLogLines();
        unsigned first = audio.playEffect(file);
        unsigned second = audio.playEffect(file, true);
        EXPECT_NE(first, 0u);
        EXPECT_NE(first, second);
        EXPECT_FALSE(audio.isEffectPlaying(first));
        EXPECT_FALSE(audio.isEffectPlaying(second));
        audio.stopEffect(second);
        audio.playBackgroundMusic(file, true);
        EXPECT_FALSE(audio.isBackgroundMusicPlaying());
        std::vector<std::string> lines = takeLogLines();
        // One line for the effect, one for the music; the second play logs nothing new.
        EXPECT_EQ(lines.size(), 2u);
        EXPECT_EQ(countMentioning(lines, file), 2);
    }
    // Still recorded for the automation dump.
    EXPECT_EQ(audio.takeStartedEffects().size(), 4u);
}

TEST_F(SdlAudioTest, WithoutASoundDeviceItIsSilentButKeepsRecording)
{
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::unique_ptr<Audio> made = createSdlAudio();
    auto& audio = static_cast<SdlAudio&>(*made);
    EXPECT_FALSE(audio.hasDevice());
    std::vector<std::string> lines = takeLogLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(countMentioning(lines, "no sound device"), 1);

    unsigned once = audio.playEffect("Sounds/click.wav");
    unsigned looped = audio.playEffect("Sounds/missing.wav", true);
    EXPECT_NE(once, looped);
    EXPECT_FALSE(audio.isEffectPlaying(once));
    EXPECT_TRUE(audio.isEffectPlaying(looped));
    audio.stopEffect(looped);
    EXPECT_FALSE(audio.isEffectPlaying(looped));
    EXPECT_EQ(audio.takeStartedEffects(), (std::vector<std::string>{"Sounds/click.wav", "Sounds/missing.wav"}));

    audio.playBackgroundMusic("Sounds/loop.wav", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.setEffectsVolume(0.3f);
    EXPECT_FLOAT_EQ(audio.effectsVolume(), 0.3f);
    EXPECT_TRUE(takeLogLines().empty());  // no file is opened without a device

    // Installed as the engine's player it answers through the common interface.
    Audio::setInstance(std::move(made));
    EXPECT_EQ(Audio::instance().currentMusic(), "Sounds/loop.wav");
    Audio::setInstance(nullptr);
}
