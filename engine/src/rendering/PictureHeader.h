#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

/// What a picture file says about itself before any decoder sees it: its format and the size
/// its header claims. Decoders allocate what the header claims, so this is read first and the
/// picture refused when the claim is too large.
struct PictureHeader {
    enum class Format { unknown, png, jpeg, tiff };

    Format format = Format::unknown;
    long long width = 0;   ///< 0 when the header is cut short or names no size
    long long height = 0;  ///< 0 when the header is cut short or names no size
    /// Why the picture is refused whatever its size (a PNG cut short, a TIFF whose strips or
    /// tiles are too large to buffer); empty otherwise.
    std::string problem;

    /// Reads the header of the PNG, JPEG (first frame header) or TIFF (first directory) in `data`.
    static PictureHeader read(const uint8_t* data, std::size_t size);
};

}  // namespace engine
