/*
 * Holds what the audio back ends share: access to the current instance through Services, the
 * record of started effects and the numbering of handles.
 */
#include "engine/Audio.h"

#include "engine/Services.h"

namespace engine {

Audio::~Audio() = default;

Audio& Audio::instance() { return Services::current().audio(); }

void Audio::setInstance(std::unique_ptr<Audio> audio) { Services::current().setAudio(std::move(audio)); }

std::vector<std::string> Audio::takeStartedEffects(std::size_t* dropped) { return startedEffects_.take(dropped); }

unsigned Audio::startEffect(const std::string& file)
{
    startedEffects_.push(file);
    unsigned handle = nextHandle_++;
    // After the highest unsigned value the count goes on at 1, so wrapping never yields 0.
    if (nextHandle_ == 0) nextHandle_ = 1;
    return handle;
}

}  // namespace engine
