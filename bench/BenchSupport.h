#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/GlWindow.h"
#include "engine/Image.h"

/// What the sprite benchmarks share, so that the engine and the hand-written GL draw the very
/// same scene in the very same window: the cases, the bunnies' motion, the picture, the timing.
namespace bench {

constexpr int windowWidth = 1280;
constexpr int windowHeight = 768;
constexpr int warmUpFrames = 30;
constexpr int measuredFrames = 300;

struct Case {
    int count;
    int pictureSize;  // pixels a side
};

/// N = 1,000, 10,000 and 50,000 for 1 x 1 and 32 x 32 pictures, or only the cases that the
/// command line names ("--count N", "--size S").
std::vector<Case> casesFromArguments(int argc, char** argv);

/// A white disc on transparency (opaque for 1 x 1), straight alpha.
engine::Image bunnyPicture(int size);

/// Moving sprites that fall, bounce off the floor and the walls. Positions are the bottom-left
/// corners of the pictures, in window points, y up.
struct Bunny {
    float x, y, vx, vy;
};
class BunnyField {
public:
    BunnyField(int count, int pictureSize);
    void step();
    std::vector<Bunny> bunnies;

private:
    float random01();
    uint32_t state_ = 12345;
    float maxX_, maxY_;
};

/// The window: vsync off, the same for every program. Exits with a message when none opens.
std::unique_ptr<engine::GlWindow> openWindow(const char* title);

/// Runs warm-up then measured frames of `frame` (which draws one frame; the swap is done here)
/// and returns the median frame time in milliseconds.
double medianFrameMilliseconds(engine::GlWindow& window, const std::function<void()>& frame);

/// One result line, as bench/compare reads it.
void report(const char* program, const Case& c, double medianMs);

}  // namespace bench
