#pragma once

#include "engine/BoundedList.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

/// The audio player: one music channel and sound effects with handles. Paths are relative
/// to the resource folder. A missing file is silent (one log line).
class Audio {
public:
    virtual ~Audio();
    /// The player in use; a recording NullAudio until the host sets another.
    static Audio& instance();
    static void setInstance(std::unique_ptr<Audio> audio);

    /// Plays `file` as the music, replacing what plays.
    virtual void playBackgroundMusic(const std::string& file, bool loop) = 0;
    virtual void stopBackgroundMusic() = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    virtual bool isBackgroundMusicPlaying() const = 0;
    /// Decodes `file` ahead of its first play where the player can (the device's does).
    virtual void preloadEffect(const std::string& file) {}
    /// Plays an effect; returns its handle (never 0).
    virtual unsigned playEffect(const std::string& file, bool loop = false) = 0;
    virtual void stopEffect(unsigned handle) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void stopAllEffects() = 0;
    /// Volumes from 0 to 1.
    virtual float backgroundMusicVolume() const = 0;
    virtual void setBackgroundMusicVolume(float volume) = 0;
    virtual float effectsVolume() const = 0;
    virtual void setEffectsVolume(float volume) = 0;

    /// The music file last asked for (empty if none).
    virtual std::string currentMusic() const = 0;
    /// The started effects kept for takeStartedEffects; older ones are dropped and counted.
    static constexpr std::size_t startedEffectsCapacity = 1000;
    /// Effect files started since the last call, in order (for the automation dump); `dropped`,
    /// when given, receives how many more were started but no longer kept.
    std::vector<std::string> takeStartedEffects(std::size_t* dropped = nullptr);

protected:
    /// What every player does as an effect starts: records `file` for takeStartedEffects and
    /// hands out the effect's handle, never 0.
    unsigned startEffect(const std::string& file);

private:
    BoundedList<std::string> startedEffects_{startedEffectsCapacity};
    unsigned nextHandle_ = 1;
};

/// Plays nothing and remembers what it was asked: for headless runs and tests.
class NullAudio : public Audio {
public:
    struct Effect {
        unsigned handle;
        std::string file;
        bool loop;
        bool playing;
    };

    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override { return musicPlaying_; }
    unsigned playEffect(const std::string& file, bool loop = false) override;
    void stopEffect(unsigned handle) override;
    void pauseAllEffects() override {}
    void resumeAllEffects() override {}
    void stopAllEffects() override;
    float backgroundMusicVolume() const override { return musicVolume_; }
    void setBackgroundMusicVolume(float volume) override { musicVolume_ = volume; }
    float effectsVolume() const override { return effectsVolume_; }
    void setEffectsVolume(float volume) override { effectsVolume_ = volume; }
    std::string currentMusic() const override { return music_; }

    /// The effects remembered; the oldest are forgotten (and counted) beyond this many.
    static constexpr std::size_t effectsCapacity = 1000;

    bool musicLoops() const { return musicLoop_; }
    /// The effects asked for, oldest first, at most effectsCapacity of them.
    const std::deque<Effect>& effects() const { return effects_.items(); }
    /// Effects forgotten to keep within effectsCapacity.
    std::size_t forgottenEffects() const { return effects_.dropped(); }

private:
    std::string music_;
    bool musicLoop_ = false;
    bool musicPlaying_ = false;
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
    BoundedList<Effect> effects_{effectsCapacity};
};

}  // namespace engine
