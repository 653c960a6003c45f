#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// Decoded RGBA pixels, 8 bits a channel, rows top to bottom.
class Image {
public:
    /// Decodes PNG, JPEG or TIFF at `path`. False (and the image empty) when the file is
    /// missing or does not decode.
    [[nodiscard]] bool loadFile(const std::string& path);
    /// Decodes an image held in memory.
    [[nodiscard]] bool loadMemory(const void* data, std::size_t size);
    enum class PngChannels { rgba, rgb };
    /// Writes the pixels as PNG; with `rgb` the alpha channel is left out.
    [[nodiscard]] bool savePng(const std::string& path, PngChannels channels = PngChannels::rgba) const;
    void assign(int width, int height, std::vector<uint8_t> rgba);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return pixels_.empty(); }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    std::vector<uint8_t>& pixels() { return pixels_; }
    /// Multiplies colour by alpha in place.
    void premultiplyAlpha();

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
};

}  // namespace engine
