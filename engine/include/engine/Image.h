#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// Decoded RGBA pixels, 8 bits a channel, rows top to bottom.
class Image {
public:
    /// Pictures wider or taller than this are refused before decoding.
    static constexpr int maxSide = 4096;
    /// Pictures whose RGBA pixels would take more bytes than this are refused before decoding.
    static constexpr std::size_t maxPixelBytes = std::size_t{64} << 20;
    /// Picture files longer than this are not read.
    static constexpr std::size_t maxFileBytes = std::size_t{64} << 20;

    /// Decodes the PNG, JPEG or TIFF at `path`. False (and the image empty, `error()` saying
    /// why) when the file is missing, too large, claims too many pixels or does not decode.
    [[nodiscard]] bool loadFile(const std::string& path);
    /// Decodes a PNG, JPEG or TIFF held in memory, with the same limits as loadFile.
    [[nodiscard]] bool loadMemory(const void* data, std::size_t size);
    /// Why the last load failed; empty after a load that worked.
    const std::string& error() const { return error_; }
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
    bool fail(std::string why);

    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
    std::string error_;
};

}  // namespace engine
