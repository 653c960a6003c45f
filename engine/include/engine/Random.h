#pragma once

#include <cstdint>

namespace engine {

/// Seeds the engine's one generator; the same seed gives the same numbers on every machine.
void seedRandom(uint64_t seed);
/// A uniform 32-bit number.
uint32_t random32();
/// A uniform number in [0, 1).
float random01();
/// A uniform number in [-1, 1).
float randomMinus1To1();

}  // namespace engine
