#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/Geometry.h"

// Arithmetic shared by the tween actions.
namespace engine::actionmath {

// From a to b at progress t; exactly b at t == 1, so "to" actions end on their target value.
// t may lie outside [0, 1] under an overshooting easing.
inline float lerp(float a, float b, float t) { return t == 1.0f ? b : a + (b - a) * t; }
inline Vec2 lerp(Vec2 a, Vec2 b, float t) { return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)}; }

// An opacity or colour channel: rounded and held in [0, 255] (easings overshoot, tints add).
inline uint8_t toChannel(double value) { return static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L)); }

}  // namespace engine::actionmath
