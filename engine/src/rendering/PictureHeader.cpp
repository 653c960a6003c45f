#include "rendering/PictureHeader.h"

#include <algorithm>
#include <cstring>

#include "engine/Image.h"

namespace engine {

namespace {

constexpr long long maxTiffSamples = 8;

class Bytes {
public:
    Bytes(const uint8_t* data, std::size_t size, bool bigEndian = true) : data_(data), size_(size), big_(bigEndian) {}
    bool has(std::size_t at, std::size_t count) const { return at <= size_ && count <= size_ - at; }
    unsigned u8(std::size_t at) const { return has(at, 1) ? data_[at] : 0; }
    unsigned u16(std::size_t at) const
    {
        if (!has(at, 2)) return 0;
        return big_ ? (data_[at] << 8u) | data_[at + 1] : data_[at] | (data_[at + 1] << 8u);
    }
    unsigned long u32(std::size_t at) const
    {
        if (!has(at, 4)) return 0;
        unsigned long high = u16(at), low = u16(at + 2);
        return big_ ? (high << 16) | low : (low << 16) | high;
    }

private:
    const uint8_t* data_;
    std::size_t size_;
    bool big_;
};

void readPng(const Bytes& bytes, PictureHeader& header)
{
    // The signature, then the IHDR chunk: length, type, width, height.
    if (!bytes.has(8, 16) || bytes.u32(12) != 0x49484452ul) return;
    header.width = static_cast<long long>(bytes.u32(16));
    header.height = static_cast<long long>(bytes.u32(20));
    // The decoder trusts each chunk's length and reads on past the end of the data for it,
    // which a length near 2^31 turns into minutes of work: every chunk must be there whole.
    std::size_t at = 8;
    for (;;) {
        if (!bytes.has(at, 12)) break;
        std::size_t length = bytes.u32(at);
        if (length > 0x7FFFFFFFul || !bytes.has(at + 12, length)) break;
        if (bytes.u32(at + 4) == 0x49454E44ul) return;  // IEND
        at += 12 + length;
    }
    header.problem = "is cut short or holds a chunk that runs past its end";
}

bool isFrameHeader(unsigned marker)
{
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Walks the markers the way the decoder does (bytes between segments are skipped up to the next
// 0xFF) until the first frame header; none before the scan data means no size.
void readJpeg(const Bytes& bytes, std::size_t size, PictureHeader& header)
{
    std::size_t at = 2;
    while (at < size) {
        while (at < size && bytes.u8(at) != 0xFF) ++at;
        while (at < size && bytes.u8(at) == 0xFF) ++at;
        if (at >= size) return;
        unsigned marker = bytes.u8(at++);
        if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) continue;
        if (marker == 0xD9 || marker == 0xDA) return;
        if (!bytes.has(at, 2)) return;
        unsigned length = bytes.u16(at);
        if (isFrameHeader(marker)) {
            if (!bytes.has(at, 7)) return;
            header.height = bytes.u16(at + 3);
            header.width = bytes.u16(at + 5);
            return;
        }
        if (length < 2) return;
        at += length;
    }
}

void readTiff(const uint8_t* data, std::size_t size, PictureHeader& header)
{
    const Bytes bytes(data, size, data[0] == 'M');
    if (bytes.u16(2) != 42) return;  // BigTIFF (43) and anything else: no size known
    std::size_t directory = bytes.u32(4);
    if (!bytes.has(directory, 2)) return;
    unsigned count = bytes.u16(directory);
    long long samples = 1, tileWidth = 0, tileLength = 0;
    for (unsigned i = 0; i < count; ++i) {
        std::size_t entry = directory + 2 + 12 * static_cast<std::size_t>(i);
        if (!bytes.has(entry, 12)) break;
        unsigned tag = bytes.u16(entry), type = bytes.u16(entry + 2);
        if (bytes.u32(entry + 4) != 1 || (type != 3 && type != 4)) continue;
        long long value = type == 3 ? bytes.u16(entry + 8) : static_cast<long long>(bytes.u32(entry + 8));
        switch (tag) {
        // A tag given twice counts with its larger value, whichever one the decoder takes.
        case 256: header.width = std::max(header.width, value); break;
        case 257: header.height = std::max(header.height, value); break;
        case 277: samples = std::max(samples, value); break;
        case 322: tileWidth = std::max(tileWidth, value); break;
        case 323: tileLength = std::max(tileLength, value); break;
        default: break;
        }
    }
    // The decoder buffers a whole strip or tile, whose size the header also claims.
    if (samples > maxTiffSamples)
        header.problem =
            "claims " + std::to_string(samples) + " samples a pixel, more than " + std::to_string(maxTiffSamples);
    else if (tileWidth > Image::maxSide || tileLength > Image::maxSide)
        header.problem = "claims tiles of " + std::to_string(tileWidth) + " x " + std::to_string(tileLength) +
                         " pixels, more than " + std::to_string(Image::maxSide) + " a side";
}

}  // namespace

PictureHeader PictureHeader::read(const uint8_t* data, std::size_t size)
{
    PictureHeader header;
    static const uint8_t pngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size >= 8 && std::memcmp(data, pngSignature, 8) == 0) {
        header.format = Format::png;
        readPng(Bytes(data, size), header);
    } else if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) {
        header.format = Format::jpeg;
        readJpeg(Bytes(data, size), size, header);
    } else if (size >= 8 && ((data[0] == 'I' && data[1] == 'I') || (data[0] == 'M' && data[1] == 'M'))) {
        header.format = Format::tiff;
        readTiff(data, size, header);
    }
    return header;
}

}  // namespace engine
