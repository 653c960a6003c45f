#include "engine/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "files/FileIo.h"

namespace engine {

namespace {

// Far beyond any picture of the game; a file this long is not one of its pictures.
constexpr std::size_t maxPictureFileBytes = 64u << 20;

bool fromSurface(SDL_Surface* loaded, int& width, int& height, std::vector<uint8_t>& pixels)
{
    if (!loaded) return false;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return false;
    width = rgba->w;
    height = rgba->h;
    pixels.resize(static_cast<std::size_t>(width) * height * 4);
    auto* src = static_cast<const uint8_t*>(rgba->pixels);
    for (int y = 0; y < height; ++y)
        std::memcpy(pixels.data() + static_cast<std::size_t>(y) * width * 4,
                    src + static_cast<std::size_t>(y) * rgba->pitch, static_cast<std::size_t>(width) * 4);
    SDL_FreeSurface(rgba);
    return width > 0 && height > 0;
}

}  // namespace

bool Image::loadFile(const std::string& path)
{
    // The bytes come through the engine's own file layer and are decoded from memory: no
    // decoder opens a file itself.
    fileio::ReadResult read = fileio::readWholeFile(path, maxPictureFileBytes);
    if (read.status != fileio::ReadStatus::ok) {
        pixels_.clear();
        width_ = height_ = 0;
        return false;
    }
    return loadMemory(read.contents.data(), read.contents.size());
}

bool Image::loadMemory(const void* data, std::size_t size)
{
    pixels_.clear();
    width_ = height_ = 0;
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!rw) return false;
    if (!fromSurface(IMG_Load_RW(rw, 1), width_, height_, pixels_)) {
        pixels_.clear();
        width_ = height_ = 0;
        return false;
    }
    return true;
}

bool Image::savePng(const std::string& path, PngChannels channels) const
{
    if (empty()) return false;
    std::vector<uint8_t> rgb;
    SDL_Surface* surface = nullptr;
    if (channels == PngChannels::rgb) {
        rgb.reserve(pixels_.size() / 4 * 3);
        for (std::size_t i = 0; i + 3 < pixels_.size(); i += 4) rgb.insert(rgb.end(), &pixels_[i], &pixels_[i] + 3);
        surface =
            SDL_CreateRGBSurfaceWithFormatFrom(rgb.data(), width_, height_, 24, width_ * 3, SDL_PIXELFORMAT_RGB24);
    } else {
        surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels_.data()), width_, height_, 32,
                                                     width_ * 4, SDL_PIXELFORMAT_RGBA32);
    }
    if (!surface) return false;
    bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

void Image::assign(int width, int height, std::vector<uint8_t> rgba)
{
    width_ = width;
    height_ = height;
    pixels_ = std::move(rgba);
}

void Image::premultiplyAlpha()
{
    for (std::size_t i = 0; i + 3 < pixels_.size(); i += 4) {
        unsigned a = pixels_[i + 3];
        if (a == 255) continue;
        pixels_[i] = static_cast<uint8_t>((pixels_[i] * a + 127) / 255);
        pixels_[i + 1] = static_cast<uint8_t>((pixels_[i + 1] * a + 127) / 255);
        pixels_[i + 2] = static_cast<uint8_t>((pixels_[i + 2] * a + 127) / 255);
    }
}

}  // namespace engine
