#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/Audio.h"

namespace engine {

/// Plays sound on a device through the static methods of the engine's Java audio class,
/// `com/medirush/engine/EngineAudio` (`classPath`), with the full paths of the files. It keeps
/// the music's state and the volumes itself, so it answers alike with or without the class;
/// a method the Java side lacks is silent.
class JavaAudio : public Audio {
public:
    static constexpr const char* classPath = "com/medirush/engine/EngineAudio";

    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override { return musicPlaying_; }
    void preloadEffect(const std::string& file) override;
    unsigned playEffect(const std::string& file, bool loop = false) override;
    void stopEffect(unsigned handle) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    float backgroundMusicVolume() const override { return musicVolume_; }
    void setBackgroundMusicVolume(float volume) override;
    float effectsVolume() const override { return effectsVolume_; }
    void setEffectsVolume(float volume) override;
    std::string currentMusic() const override { return music_; }

private:
    std::string music_;
    bool musicPlaying_ = false;
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
    std::map<unsigned, int> javaHandles_;  // our handle -> the Java side's stream id
};

}  // namespace engine
