#pragma once

#include <memory>

#include "engine/Audio.h"

namespace engine {

/// The audio player that really plays (SDL2_mixer): music and effects from files relative to
/// the resource folder. Without a sound device it stays silent but still records what it is
/// asked, like NullAudio. Only one may exist at a time.
std::unique_ptr<Audio> createSdlAudio();

}  // namespace engine
