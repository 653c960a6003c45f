/*
 * Loads pictures into tightly packed RGBA bytes, saves them as PNG and multiplies colour by alpha.
 * loadFile reads the bytes and passes them to loadMemory, which checks the format and size in the
 * header before SDL_image allocates for them, then decodes, converts to RGBA32 and copies the rows
 * out. A refused load goes through fail, which leaves the picture empty with a reason. Decoding
 * and PNG writing share decoderMutex, so threads take turns there.
 */
#include "engine/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <mutex>

#include "files/FileIo.h"
#include "rendering/PictureHeader.h"

namespace engine {

namespace {

// SDL_image starts its decoders on first use through globals it does not guard, and the texture
// cache decodes on a worker thread as well as on the main one: one decode at a time.
std::mutex decoderMutex;

// The decoder for the format the header names, so that what was checked is what gets decoded.
SDL_Surface* decode(PictureHeader::Format format, SDL_RWops* rw)
{
    switch (format) {
    case PictureHeader::Format::png: return IMG_LoadPNG_RW(rw);
    case PictureHeader::Format::jpeg: return IMG_LoadJPG_RW(rw);
    case PictureHeader::Format::tiff: return IMG_LoadTIF_RW(rw);
    case PictureHeader::Format::unknown: break;
    }
    return nullptr;
}

std::string pixelsText(long long width, long long height)
{
    return std::to_string(width) + " x " + std::to_string(height) + " pixels";
}

}  // namespace

// Returns false so that a load can end in one statement. clear keeps the capacity, hence the
// request to shrink.
bool Image::fail(std::string why)
{
    pixels_.clear();
    pixels_.shrink_to_fit();
    width_ = height_ = 0;
    error_ = std::move(why);
    return false;
}

bool Image::loadFile(const std::string& path)
{
    // The bytes come through the engine's own file layer and are decoded from memory: no
    // decoder opens a file itself.
    fileio::ReadResult read = fileio::readWholeFile(path, maxFileBytes);
    if (read.status != fileio::ReadStatus::ok) return fail("cannot read it: " + read.error);
    return loadMemory(read.contents.data(), read.contents.size());
}

bool Image::loadMemory(const void* data, std::size_t size)
{
    // Starts from an empty picture with no error text, so nothing of an earlier load survives a
    // failed one.
    fail({});
    if (size > maxFileBytes) return fail("longer than " + std::to_string(maxFileBytes) + " bytes");
    PictureHeader header = PictureHeader::read(static_cast<const uint8_t*>(data), size);
    if (header.format == PictureHeader::Format::unknown) return fail("not a PNG, JPEG or TIFF picture");
    if (header.width <= 0 || header.height <= 0) return fail("its header names no picture size");
    // The side limits are tested first, so the byte count is worked out just for sides within
    // maxSide; PNG and TIFF fields can reach 2^32 - 1, and two of those times 4 overflow a long
    // long.
    if (header.width > maxSide || header.height > maxSide ||
        static_cast<unsigned long long>(header.width * header.height * 4) > maxPixelBytes)
        return fail("it claims " + pixelsText(header.width, header.height) + ", more than " + std::to_string(maxSide) +
                    " a side or " + std::to_string(maxPixelBytes >> 20) + " MB of pixels");
    if (!header.problem.empty()) return fail("it " + header.problem);

    // Held until the surface is in its final format; an early return releases it through the
    // destructor.
    std::unique_lock<std::mutex> decoding(decoderMutex);
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!rw) return fail(std::string("cannot read it from memory: ") + SDL_GetError());
    SDL_Surface* loaded = decode(header.format, rw);
    SDL_RWclose(rw);
    if (!loaded) return fail(std::string("it does not decode: ") + IMG_GetError());
    SDL_Surface* rgba = loaded;
    if (loaded->format->format != SDL_PIXELFORMAT_RGBA32) {
        rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        // The conversion made a new surface or failed; the loaded one is finished with either way.
        SDL_FreeSurface(loaded);
        if (!rgba) return fail(std::string("cannot convert its pixels: ") + SDL_GetError());
    }
    if (rgba->w != header.width || rgba->h != header.height) {
        SDL_FreeSurface(rgba);
        return fail("it decodes to another size than its header claims");
    }
    decoding.unlock();
    width_ = rgba->w;
    height_ = rgba->h;
    pixels_.resize(static_cast<std::size_t>(width_) * height_ * 4);
    const auto* src = static_cast<const uint8_t*>(rgba->pixels);
    // Copied row by row because pitch, SDL's bytes per row, may exceed width * 4.
    for (int y = 0; y < height_; ++y)
        std::memcpy(pixels_.data() + static_cast<std::size_t>(y) * width_ * 4,
                    src + static_cast<std::size_t>(y) * rgba->pitch, static_cast<std::size_t>(width_) * 4);
    SDL_FreeSurface(rgba);
    return true;
}

bool Image::savePng(const std::string& path, PngChannels channels) const
{
    if (empty()) return false;
    // SDL does not copy the pixels a surface is created from, so this buffer sits outside the
    // branch to outlive the surface.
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
    std::lock_guard<std::mutex> encoding(decoderMutex);
    bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

// The caller vouches for the sizes: rgba must hold width * height * 4 bytes, because savePng gives
// SDL the buffer with these measures.
void Image::assign(int width, int height, std::vector<uint8_t> rgba)
{
    width_ = width;
    height_ = height;
    pixels_ = std::move(rgba);
}

// Adding 127 rounds to nearest: colour 200 at alpha 128 gives (25600 + 127) / 255 = 100. A second
// call would darken translucent pixels again.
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
