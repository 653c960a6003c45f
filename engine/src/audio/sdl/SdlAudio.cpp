/*
 * Plays music and effects through SDL_mixer. The constructor opens the device and notes success in
 * device_; without it the methods only keep their own state and make no mixer calls. Sounds are
 * loaded on first use and cached by file name until the destructor frees them. channelHandles_
 * holds, for each mixer channel, the handle of the effect last played there, which is how stopping
 * and querying find the channel. Music has a stream of its own in the mixer and is tracked by
 * separate flags.
 */
#include "audio/sdl/SdlAudio.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/SdlAudioFactory.h"

namespace engine {

namespace {

constexpr int initialChannels = 16;

const char* reason(const char* error) { return error && *error ? error : "no audio driver"; }
constexpr int maximumChannels = 128;

// Volumes from 0 to 1; anything else (NaN too) is held to that range.
float clampVolume(float volume) { return volume >= 0 ? std::min(volume, 1.0f) : 0.0f; }

// MIX_MAX_VOLUME is 128, so 0.5 becomes 64.
int mixerVolume(float volume) { return static_cast<int>(std::lround(clampVolume(volume) * MIX_MAX_VOLUME)); }

// The sound of `file` from `cache`, decoded by `load` from the file's full path on first use;
// null (logged that once) when the file cannot be used.
template <typename Sound, typename Load>
Sound* cachedSound(std::map<std::string, Sound*>& cache, const std::string& file, Load load)
{
    // A null entry counts as found, so a file that failed once is not tried again, even if it
    // could be loaded later.
    if (auto it = cache.find(file); it != cache.end()) return it->second;
    std::string path = FileUtils::instance().fullPathForFilename(file);
    Sound* sound = load(path.c_str());
    if (!sound) log("Audio: cannot play \"%s\" (%s); it stays silent", file.c_str(), Mix_GetError());
    cache[file] = sound;
    return sound;
}

}  // namespace

std::unique_ptr<Audio> createSdlAudio() { return std::make_unique<SdlAudio>(); }

SdlAudio::SdlAudio()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("Audio: no sound device (%s); sounds are silent", reason(SDL_GetError()));
        return;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log("Audio: no sound device (%s); sounds are silent", reason(Mix_GetError()));
        // SDL counts the inits of a subsystem. This one must be undone here, because device_ stays
        // false and the destructor then returns early.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    device_ = true;
    // 0 marks a channel without an effect. The size of the vector is the mixer's channel count, on
    // which playOnFreeChannel relies when it opens more.
    channelHandles_.assign(static_cast<std::size_t>(Mix_AllocateChannels(initialChannels)), 0);
}

SdlAudio::~SdlAudio()
{
    if (!device_) return;
    // Playback stops before the sounds are freed, and they are freed before the mixer closes, so
    // nothing is played from released memory.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [file, chunk] : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
    for (auto& [file, music] : music_)
        if (music) Mix_FreeMusic(music);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::chunkFor(const std::string& file)
{
    return cachedSound(chunks_, file, [](const char* path) { return Mix_LoadWAV(path); });
}

Mix_Music* SdlAudio::musicFor(const std::string& file)
{
    return cachedSound(music_, file, [](const char* path) { return Mix_LoadMUS(path); });
}

void SdlAudio::playBackgroundMusic(const std::string& file, bool loop)
{
    musicFile_ = file;
    musicRequested_ = true;
    musicPaused_ = false;
    // Stays false on each early return below, so with a device a file that cannot be played is not
    // reported as playing.
    musicLoaded_ = false;
    if (!device_) return;
    Mix_HaltMusic();
    Mix_Music* music = musicFor(file);
    if (!music) return;
    Mix_VolumeMusic(mixerVolume(musicVolume_));
    // For music the number counts the times it is played, so 1 is once; for a channel it counts
    // the extra repeats, so there 0 is once. In both -1 repeats without end.
    if (Mix_PlayMusic(music, loop ? -1 : 1) != 0) {
        log("Audio: cannot play \"%s\" (%s); it stays silent", file.c_str(), Mix_GetError());
        return;
    }
    musicLoaded_ = true;
}

void SdlAudio::stopBackgroundMusic()
{
    musicRequested_ = false;
    musicPaused_ = false;
    if (device_) Mix_HaltMusic();
}

void SdlAudio::pauseBackgroundMusic()
{
    // Without this, a pause with no music requested would leave musicPaused_ set for nothing.
    if (!musicRequested_) return;
    musicPaused_ = true;
    if (device_) Mix_PauseMusic();
}

void SdlAudio::resumeBackgroundMusic()
{
    if (!musicRequested_) return;
    musicPaused_ = false;
    if (device_) Mix_ResumeMusic();
}

bool SdlAudio::isBackgroundMusicPlaying() const
{
    if (!musicRequested_ || musicPaused_) return false;
    // With no device there is no end to notice, so music counts as playing until it is paused or
    // stopped, looped or not.
    if (!device_) return true;
    // A missing file never played; music that was not looped may have come to its end.
    return musicLoaded_ && Mix_PlayingMusic() != 0;
}

int SdlAudio::playOnFreeChannel(Mix_Chunk* chunk, bool loop)
{
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel >= 0) return channel;
    // Every channel busy: open more, up to a limit, rather than drop the effect.
    int count = static_cast<int>(channelHandles_.size());
    if (count >= maximumChannels) return -1;
    // Doubling takes the 16 channels to 32, 64 and then 128, where the check above gives up.
    count = Mix_AllocateChannels(std::min(maximumChannels, count * 2));
    channelHandles_.resize(static_cast<std::size_t>(count), 0);
    // Newly opened channels begin at the mixer's full volume, so the effects volume is set again
    // on all of them.
    Mix_Volume(-1, mixerVolume(effectsVolume_));
    return Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
}

unsigned SdlAudio::playEffect(const std::string& file, bool loop)
{
    unsigned handle = startEffect(file);
    if (!device_) {
        // Silence ends at once, except for a loop, which sounds until it is stopped.
        if (loop) silentPlaying_.push_back(handle);
        return handle;
    }
    Mix_Chunk* chunk = chunkFor(file);
    // The caller still gets a handle when the effect cannot be played. No channel carries it, so
    // it reports as not playing and stopping it does nothing.
    if (!chunk) return handle;
    int channel = playOnFreeChannel(chunk, loop);
    if (channel < 0) return handle;
    Mix_Volume(channel, mixerVolume(effectsVolume_));
    // This replaces the handle of the ended effect that had the channel before, so the old handle
    // no longer leads here.
    channelHandles_[static_cast<std::size_t>(channel)] = handle;
    return handle;
}

int SdlAudio::channelOf(unsigned handle) const
{
    for (std::size_t channel = 0; channel < channelHandles_.size(); ++channel)
        if (channelHandles_[channel] == handle) return static_cast<int>(channel);
    return -1;
}

bool SdlAudio::isEffectPlaying(unsigned handle) const
{
    if (!device_) return std::find(silentPlaying_.begin(), silentPlaying_.end(), handle) != silentPlaying_.end();
    int channel = channelOf(handle);
    // A handle stays in its slot after its effect has run out, so the mixer must be asked as well.
    // Mix_Playing also counts a paused channel as playing.
    return channel >= 0 && Mix_Playing(channel) != 0;
}

void SdlAudio::stopEffect(unsigned handle)
{
    silentPlaying_.erase(std::remove(silentPlaying_.begin(), silentPlaying_.end(), handle), silentPlaying_.end());
    int channel = channelOf(handle);
    // A channel whose effect ended may be playing a newer one by now; that one has its own handle.
    if (channel < 0) return;
    channelHandles_[static_cast<std::size_t>(channel)] = 0;
    if (device_) Mix_HaltChannel(channel);
}

void SdlAudio::pauseAllEffects()
{
    if (device_) Mix_Pause(-1);
}

void SdlAudio::resumeAllEffects()
{
    if (device_) Mix_Resume(-1);
}

void SdlAudio::stopAllEffects()
{
    silentPlaying_.clear();
    // With the slots cleared, handles given out earlier no longer find a channel.
    std::fill(channelHandles_.begin(), channelHandles_.end(), 0u);
    if (device_) Mix_HaltChannel(-1);
}

void SdlAudio::setBackgroundMusicVolume(float volume)
{
    musicVolume_ = clampVolume(volume);
    if (device_) Mix_VolumeMusic(mixerVolume(musicVolume_));
}

void SdlAudio::setEffectsVolume(float volume)
{
    effectsVolume_ = clampVolume(volume);
    if (device_) Mix_Volume(-1, mixerVolume(effectsVolume_));
}

std::size_t SdlAudio::cachedEffectCount() const
{
    // Files that failed to load have null entries in the cache and are not counted.
    return static_cast<std::size_t>(
        std::count_if(chunks_.begin(), chunks_.end(), [](const auto& e) { return e.second; }));
}

}  // namespace engine
