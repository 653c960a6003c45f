/*
 * Keeps the state of an audio back end without making a sound: the music asked for, whether it
 * counts as playing, and a record of effects by handle. Time plays no part, so an effect is marked
 * as playing until a stop, looped or not.
 */
#include "engine/Audio.h"

namespace engine {

void NullAudio::playBackgroundMusic(const std::string& file, bool loop)
{
    music_ = file;
    musicLoop_ = loop;
    musicPlaying_ = true;
}

void NullAudio::stopBackgroundMusic() { musicPlaying_ = false; }

void NullAudio::pauseBackgroundMusic() { musicPlaying_ = false; }

void NullAudio::resumeBackgroundMusic()
{
    if (!music_.empty()) musicPlaying_ = true;
}

unsigned NullAudio::playEffect(const std::string& file, bool loop)
{
    unsigned handle = startEffect(file);
    effects_.push({handle, file, loop, true});
    return handle;
}

void NullAudio::stopEffect(unsigned handle)
{
    for (auto& e : effects_.items())
        if (e.handle == handle) e.playing = false;
}

void NullAudio::stopAllEffects()
{
    for (auto& e : effects_.items()) e.playing = false;
}

}  // namespace engine
