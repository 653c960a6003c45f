// Pictures and particle files whose headers claim more than any game picture needs: each is
// loaded by picture_probe in a process of its own, which must refuse it (or load the largest
// allowed picture) with its peak memory under a bound.

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"

namespace fs = std::filesystem;

namespace {

// 300 MB in kilobytes. The largest allowed picture, 4096 x 4096 at 4 bytes a pixel, takes 64 MB,
// while 20000 x 20000 would take about 1.6 GB, so allocating what a header claims cannot pass
// unnoticed.
constexpr long peakBoundKb = 300 * 1024;

// PNG stores numbers with the high byte first, the TIFF built here with the low byte first: 8
// becomes 00 00 00 08 or 08 00 00 00.
void put32(std::string& out, uint32_t value, bool bigEndian = true)
{
    for (int i = 0; i < 4; ++i) {
        int shift = bigEndian ? 24 - 8 * i : 8 * i;
        out += static_cast<char>((value >> shift) & 0xFF);
    }
}

// Low byte first only, as the TIFF needs; jpeg() writes its own sizes with the high byte first.
void put16(std::string& out, uint16_t value)
{
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8);
}

std::string deflated(const std::string& raw)
{
    // compressBound gives the worst case; compress2 then sets `size` to the length really used,
    // and the buffer is cut to it.
    uLongf size = compressBound(raw.size());
    std::string out(size, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(raw.data()), raw.size(), 9);
    out.resize(size);
    return out;
}

void chunk(std::string& png, const char* type, const std::string& data)
{
    // The length counts the data alone, while the checksum covers the type and the data.
    put32(png, static_cast<uint32_t>(data.size()));
    std::string typed = std::string(type) + data;
    png += typed;
    put32(png, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(typed.data()), typed.size())));
}

// An RGBA PNG whose header claims width x height. With `whole`, its pixel data is really there
// (all zero); without, one row of it.
std::string png(uint32_t width, uint32_t height, bool whole)
{
    std::string png = "\x89PNG\r\n\x1a\n";
    std::string header;
    put32(header, width);
    put32(header, height);
    header += std::string("\x08\x06\x00\x00\x00", 5);
    chunk(png, "IHDR", header);
    // Each row is a filter byte plus 4 bytes a pixel, so 4096 x 4096 makes 16385 * 4096 =
    // 67,112,960 bytes before compression. Without `whole` a single zero byte is compressed. The
    // ull suffix keeps the product in 64 bits.
    chunk(png, "IDAT", deflated(std::string(whole ? (width * 4ull + 1) * height : 1, '\0')));
    chunk(png, "IEND", "");
    return png;
}

// A baseline JPEG frame header claiming width x height, and nothing after it.
std::string jpeg(uint16_t width, uint16_t height)
{
    std::string jpeg = "\xFF\xD8\xFF\xC0";
    jpeg += std::string("\x00\x11\x08", 3);
    // A JPEG frame header puts the height before the width. Each has 16 bits, so 65535 is the most
    // it can claim.
    jpeg += static_cast<char>(height >> 8), jpeg += static_cast<char>(height & 0xFF);
    jpeg += static_cast<char>(width >> 8), jpeg += static_cast<char>(width & 0xFF);
    jpeg += std::string("\x03\x01\x11\x00\x02\x11\x00\x03\x11\x00\xFF\xD9", 12);
    return jpeg;
}

// An uncompressed RGB TIFF (little-endian) claiming width x height, with one strip of 3 bytes.
std::string tiff(uint32_t width, uint32_t height)
{
    std::string tiff = "II*";
    // Added on its own because a string built from a literal stops at the first zero byte.
    tiff += '\0';
    put32(tiff, 8, false);
    struct Entry {
        uint16_t tag, type;
        uint32_t value;
    };
    // TIFF wants entries in ascending tag order. The strip offset, tag 273, is left at 0 here and
    // filled in while writing.
    const Entry entries[] = {{256, 4, width}, {257, 4, height}, {258, 3, 8},      {259, 3, 1}, {262, 3, 2},
                             {273, 4, 0},     {277, 3, 3},      {278, 4, height}, {279, 4, 3}};
    // Header, entry count, nine entries of 12 bytes and the closing offset: 8 + 2 + 108 + 4 = 122,
    // where the strip begins. Adding an entry means changing the 9 here and in the count below.
    const uint32_t dataAt = 8 + 2 + 12 * 9 + 4;
    put16(tiff, 9);
    for (const Entry& e : entries) {
        put16(tiff, e.tag);
        put16(tiff, e.type);
        put32(tiff, 1, false);
        uint32_t value = e.tag == 273 ? dataAt : e.value;
        // A 16-bit value fills the first half of the four-byte field and the rest is padded, so
        // every entry stays 12 bytes long.
        if (e.type == 3) {
            put16(tiff, static_cast<uint16_t>(value));
            put16(tiff, 0);
        } else {
            put32(tiff, value, false);
        }
    }
    // A next-directory offset of zero ends the list.
    put32(tiff, 0, false);
    tiff += std::string(3, '\x7f');
    return tiff;
}

std::string gzipped(const std::string& raw)
{
    z_stream stream{};
    // Adding 16 to the window bits makes zlib write a gzip wrapper in place of its own.
    deflateInit2(&stream, 9, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    // Enough room for the whole result, so that a single deflate call with Z_FINISH can complete
    // it.
    std::string out(deflateBound(&stream, raw.size()) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(raw.data()));
    stream.avail_in = static_cast<uInt>(raw.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

std::string base64(const std::string& bytes)
{
    static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // The cast to uint8_t keeps bytes from 0x80 up from being sign-extended into the other
        // bits. Three bytes make four 6-bit digits, with = for those that are lacking: the single
        // byte M becomes TQ==.
        uint32_t n = static_cast<uint8_t>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) n |= static_cast<uint8_t>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) n |= static_cast<uint8_t>(bytes[i + 2]);
        out += digits[n >> 18], out += digits[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? digits[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? digits[n & 63] : '=';
    }
    return out;
}

// Builds a small particle file with the picture embedded as base64. The padding goes into an extra
// key, so the file grows while its XML stays well formed. With only 10 particles, the particles
// themselves hardly add to the peak.
std::string particleFile(const std::string& embedded, std::size_t padding = 0)
{
    std::string plist = "<?xml version=\"1.0\"?>\n<plist version=\"1.0\"><dict>\n"
                        "<key>maxParticles</key><real>10</real>\n"
                        "<key>particleLifespan</key><real>1</real>\n"
                        "<key>textureFileName</key><string>none.png</string>\n"
                        "<key>textureImageData</key><string>" +
                        base64(embedded) + "</string>\n";
    if (padding) plist += "<key>padding</key><string>" + std::string(padding, 'x') + "</string>\n";
    return plist + "</dict></plist>\n";
}

struct Probe {
    std::string outcome;
    // Stays -1 if the probe reports no peak, for example because it crashed or could not be
    // started.
    long peakKb = -1;
};

Probe probe(const std::string& kind, const fs::path& file)
{
    Probe result;
    // The path is quoted for the shell, and error output is dropped so that only the probe's
    // report is parsed.
    const std::string command =
        std::string(MEDIRUSH_PICTURE_PROBE) + " " + kind + " '" + file.string() + "' 2>/dev/null";
    std::unique_ptr<FILE, decltype(&pclose)> pipe(popen(command.c_str(), "r"), &pclose);
    if (!pipe) return result;
    char line[4096];
    while (fgets(line, sizeof line, pipe.get())) {
        std::string text = line;
        // The prefix is 8 characters long, hence substr(8). Any other line sets the outcome, cut
        // at the first colon or line end, so a reason after "refused:" is ignored while "loaded
        // 4096 4096" stays whole.
        if (text.rfind("peak-kb ", 0) == 0)
            result.peakKb = std::stol(text.substr(8));
        else
            result.outcome = text.substr(0, text.find_first_of(":\n"));
    }
    return result;
}

class HostileFileMemoryTest : public testsupport::EngineFixture {
protected:
    fs::path write(const std::string& name, const std::string& bytes)
    {
        fs::path path = dataDir / name;
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the probe opens it.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
};

}  // namespace

TEST_F(HostileFileMemoryTest, PicturesThatClaimHugeSizesAreRefusedWithinTheMemoryBound)
{
    struct Case {
        const char* name;
        std::string bytes;
        const char* outcome;
    };
    // The 4097 x 1 picture is tiny and has all its pixels, so only the width can be the reason to
    // refuse it. The 4096 x 4096 one shows that the limit itself is still allowed and fits the
    // bound.
    const std::vector<Case> cases = {
        {"claims-20000.png", png(20000, 20000, false), "refused"},
        {"claims-100000.png", png(100000, 100000, false), "refused"},
        {"one-too-wide.png", png(4097, 1, true), "refused"},
        {"the-largest.png", png(4096, 4096, true), "loaded 4096 4096"},
        {"claims-65535.jpg", jpeg(65535, 65535), "refused"},
        {"claims-65535.tif", tiff(65535, 65535), "refused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Probe result = probe("picture", write(c.name, c.bytes));
        EXPECT_EQ(result.outcome, c.outcome);
        // Checked first because the -1 of a probe that gave no report would pass the upper bound.
        ASSERT_GT(result.peakKb, 0) << "the probe did not finish";
        EXPECT_LT(result.peakKb, peakBoundKb);
        RecordProperty(std::string("peakKb-") + c.name, static_cast<int>(result.peakKb));
    }
}

TEST_F(HostileFileMemoryTest, ParticleFilesThatAreHugeOrEmbedHugePicturesAreRefusedWithinTheMemoryBound)
{
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The last case embeds a picture claiming only 16 x 16, so it is the 100 MB of padding that
    // must get the file refused.
    const std::vector<Case> cases = {
        {"embeds-65535.plist", particleFile(gzipped(tiff(65535, 65535)))},
        {"embeds-20000.plist", particleFile(png(20000, 20000, false))},
        {"100-mb.plist", particleFile(gzipped(tiff(16, 16)), std::size_t{100} << 20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Probe result = probe("particles", write(c.name, c.bytes));
        EXPECT_EQ(result.outcome, "refused");
        ASSERT_GT(result.peakKb, 0) << "the probe did not finish";
        EXPECT_LT(result.peakKb, peakBoundKb);
        RecordProperty(std::string("peakKb-") + c.name, static_cast<int>(result.peakKb));
    }
}
