#include "engine/Audio.h"

#include <algorithm>

namespace engine {

namespace {
std::unique_ptr<Audio>& current()
{
    static auto* audio = new std::unique_ptr<Audio>(std::make_unique<NullAudio>());
    return *audio;
}
}  // namespace

Audio::~Audio() = default;

Audio& Audio::instance() { return *current(); }

void Audio::setInstance(std::unique_ptr<Audio> audio)
{
    current() = audio ? std::move(audio) : std::make_unique<NullAudio>();
}

std::vector<std::string> Audio::takeStartedEffects()
{
    std::vector<std::string> out;
    out.swap(startedEffects_);
    return out;
}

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
    unsigned handle = nextHandle_++;
    effects_.push_back({handle, file, loop, true});
    recordEffect(file);
    return handle;
}

void NullAudio::stopEffect(unsigned handle)
{
    for (auto& e : effects_)
        if (e.handle == handle) e.playing = false;
}

void NullAudio::stopAllEffects()
{
    for (auto& e : effects_) e.playing = false;
}

}  // namespace engine
