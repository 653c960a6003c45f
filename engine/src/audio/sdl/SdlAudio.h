#pragma once

#include <map>
#include <string>
#include <vector>

#include <SDL_mixer.h>

#include "engine/Audio.h"

namespace engine {

/// Plays music and effects through SDL2_mixer: one music stream, effects on mixer channels
/// that a handle names until the effect ends. Decoded effects are kept for reuse. A file that
/// is missing or does not decode is silent and logged once. When no sound device opens, it
/// answers as the recording NullAudio does.
class SdlAudio : public Audio {
public:
    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;
    unsigned playEffect(const std::string& file, bool loop = false) override;
    void stopEffect(unsigned handle) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    float backgroundMusicVolume() const override { return musicVolume_; }
    void setBackgroundMusicVolume(float volume) override;
    float effectsVolume() const override { return effectsVolume_; }
    void setEffectsVolume(float volume) override;
    std::string currentMusic() const override { return musicFile_; }

    /// True when a sound device is open (false: every sound is silent).
    bool hasDevice() const { return device_; }
    /// True while the effect of `handle` still sounds (without a device: a loop until it is stopped).
    bool isEffectPlaying(unsigned handle) const;
    /// Decoded effects kept for reuse.
    std::size_t cachedEffectCount() const;

private:
    Mix_Chunk* chunkFor(const std::string& file);
    Mix_Music* musicFor(const std::string& file);
    int channelOf(unsigned handle) const;
    int playOnFreeChannel(Mix_Chunk* chunk, bool loop);

    bool device_ = false;
    std::map<std::string, Mix_Chunk*> chunks_;  // null: the file could not be used (logged)
    std::map<std::string, Mix_Music*> music_;   // null: likewise
    std::vector<unsigned> channelHandles_;      // the handle each mixer channel last played
    std::vector<unsigned> silentPlaying_;       // without a device: loops not yet stopped
    std::string musicFile_;
    bool musicRequested_ = false;
    bool musicPaused_ = false;
    bool musicLoaded_ = false;
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
};

}  // namespace engine
