/*
 * Gives the sprite benchmarks one shared setup, simulation and clock. A program opens the window,
 * then for each case builds a picture and a field of bunnies; its frame callback steps the field
 * and draws, while the timing loop swaps and reads the clock. The field's generator starts from a
 * fixed state and feeds both the starting positions and the later bounces, so equal cases move
 * identically in each program.
 */
#include "BenchSupport.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace bench {

std::vector<Case> casesFromArguments(int argc, char** argv)
{
    std::vector<int> counts{1000, 10000, 50000};
    std::vector<int> sizes{1, 32};
    // Names and values are read in pairs. "--count 500" alone still runs both default sizes, 500 x
    // 1 and 500 x 32; a value that atoi turns into 0 is dropped below and yields no case.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--count") == 0) counts = {std::atoi(argv[i + 1])};
        if (std::strcmp(argv[i], "--size") == 0) sizes = {std::atoi(argv[i + 1])};
    }
    std::vector<Case> cases;
    for (int size : sizes)
        for (int count : counts)
            if (count > 0 && size > 0) cases.push_back({count, size});
    return cases;
}

engine::Image bunnyPicture(int size)
{
    std::vector<uint8_t> pixels(static_cast<std::size_t>(size) * size * 4, 255);
    // At size 1 the formula would give r = 0.5 and distance 0, so a half-transparent pixel;
    // skipping it keeps the single pixel opaque.
    if (size > 1) {
        float r = size / 2.0f;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                float dx = x + 0.5f - r, dy = y + 0.5f - r;
                float coverage = std::clamp(r - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
                pixels[(static_cast<std::size_t>(y) * size + x) * 4 + 3] = static_cast<uint8_t>(coverage * 255);
            }
    }
    engine::Image image;
    image.assign(size, size, std::move(pixels));
    return image;
}

BunnyField::BunnyField(int count, int pictureSize)
    : maxX_(static_cast<float>(windowWidth - pictureSize)), maxY_(static_cast<float>(windowHeight - pictureSize))
{
    bunnies.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        bunnies.push_back({random01() * maxX_, random01() * maxY_, random01() * 10 - 5, random01() * 10 - 5});
}

float BunnyField::random01()
{
    // Unsigned wrap-around is the modulus. The top 24 bits over 2^24 fit a float exactly, so the
    // result stays below 1.
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<float>(state_ >> 8) / 16777216.0f;
}

void BunnyField::step()
{
    constexpr float gravity = 0.5f;
    for (Bunny& b : bunnies) {
        b.x += b.vx;
        b.y += b.vy;
        b.vy -= gravity;
        if (b.x > maxX_) {
            b.vx = -b.vx;
            b.x = maxX_;
        } else if (b.x < 0) {
            b.vx = -b.vx;
            b.x = 0;
        }
        if (b.y < 0) {
            // Gravity is already in the speed: -8 became -8.5 above and leaves the floor as 7.225.
            b.vy = -b.vy * 0.85f;
            b.y = 0;
            if (random01() > 0.5f) b.vy += random01() * 6;
        } else if (b.y > maxY_) {
            b.vy = 0;
            b.y = maxY_;
        }
    }
}

std::unique_ptr<engine::GlWindow> openWindow(const char* title)
{
    engine::GlWindow::Options options;
    options.pixels = engine::Size(windowWidth, windowHeight);
    options.vsync = false;
    options.title = title;
    std::string error;
    auto window = engine::GlWindow::create(options, error);
    if (!window) {
        std::fprintf(stderr, "%s: cannot open a GLES2 window: %s\n", title, error.c_str());
        std::exit(1);
    }
    window->setVsync(false);
    return window;
}

double medianFrameMilliseconds(engine::GlWindow& window, const std::function<void()>& frame)
{
    using Clock = std::chrono::steady_clock;
    std::vector<double> times;
    times.reserve(measuredFrames);
    auto last = Clock::now();
    for (int i = 0; i < warmUpFrames + measuredFrames; ++i) {
        frame();
        window.swap();
        auto now = Clock::now();
        if (i >= warmUpFrames) times.push_back(std::chrono::duration<double, std::milli>(now - last).count());
        last = now;
    }
    // A partial sort is enough for the median; with 300 times it is the one at index 150, the
    // upper of the middle two.
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    return times[times.size() / 2];
}

void report(const char* program, const Case& c, double medianMs)
{
    std::printf("%s count=%d size=%d median_ms=%.3f\n", program, c.count, c.pictureSize, medianMs);
    std::fflush(stdout);
}

}  // namespace bench
