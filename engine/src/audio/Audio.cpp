#include "engine/Audio.h"

#include <algorithm>

#include "engine/Services.h"

namespace engine {

Audio::~Audio() = default;

Audio& Audio::instance() { return Services::current().audio(); }

void Audio::setInstance(std::unique_ptr<Audio> audio) { Services::current().setAudio(std::move(audio)); }

std::vector<std::string> Audio::takeStartedEffects()
{
    std::vector<std::string> out;
    out.swap(startedEffects_);
    return out;
}

}  // namespace engine
