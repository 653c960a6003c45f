// Any bytes through the engine's picture decoding (PNG, JPEG, TIFF): no crash, no sanitizer
// report, no allocation beyond the picture caps, and a decoded picture within them.

#include <cstdint>
#include <cstdlib>

#include "engine/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    engine::Image image;
    if (image.loadMemory(data, size)) {
        if (image.width() <= 0 || image.height() <= 0 || image.width() > engine::Image::maxSide ||
            image.height() > engine::Image::maxSide ||
            image.pixels().size() != static_cast<size_t>(image.width()) * image.height() * 4)
            std::abort();
    } else if (image.error().empty() || !image.empty()) {
        std::abort();
    }
    return 0;
}
