#pragma once

#include <span>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Touch.h"

/// The touches of one host event, given as surface pixels with the origin at the top-left,
/// as window points with the origin at the bottom-left (with no design resolution a point is a
/// pixel). Only the first min(ids, xs, ys) entries count; one with a non-finite coordinate is
/// dropped.
std::vector<engine::Touch> surfaceTouchesToWindow(std::span<const int> ids, std::span<const float> xs,
                                                  std::span<const float> ys, engine::Size frameSizePixels);
