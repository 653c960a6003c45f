/*
 * Turns one event's parallel id and coordinate arrays into engine touches, keeping their order.
 */
#include "SurfaceTouches.h"

#include <algorithm>
#include <cmath>

std::vector<engine::Touch> surfaceTouchesToWindow(std::span<const int> ids, std::span<const float> xs,
                                                  std::span<const float> ys, engine::Size frameSizePixels)
{
    std::size_t count = std::min({ids.size(), xs.size(), ys.size()});
    std::vector<engine::Touch> touches;
    touches.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        if (!std::isfinite(xs[i]) || !std::isfinite(ys[i])) continue;
        engine::Touch touch;
        touch.id = ids[i];
        // The y axis flips: in a frame 800 pixels high, a touch at y = 100 lands at 700.
        touch.location = {xs[i], frameSizePixels.height - ys[i]};
        touches.push_back(touch);
    }
    return touches;
}
