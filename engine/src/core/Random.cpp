#include "engine/Random.h"

namespace engine {

namespace {
// PCG32 (XSH RR): small, fast, and the same sequence on every platform.
uint64_t state = 0x853c49e6748fea9bULL;
constexpr uint64_t increment = 0xda3e39cb94b95bdbULL;
}  // namespace

void seedRandom(uint64_t seed)
{
    state = 0;
    random32();
    state += seed;
    random32();
}

uint32_t random32()
{
    uint64_t old = state;
    state = old * 6364136223846793005ULL + increment;
    auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

float random01()
{
    // 24 random bits: every value is exact in a float and below 1.
    return static_cast<float>(random32() >> 8) * (1.0f / 16777216.0f);
}

float randomMinus1To1() { return random01() * 2.0f - 1.0f; }

}  // namespace engine
