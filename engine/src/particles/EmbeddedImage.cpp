/*
 * Turns base64 text into an Image in three steps: decode the text to bytes, inflate them if their
 * first two bytes look like a gzip or zlib header, and load the result as a picture file. The
 * first step that fails ends the work and leaves its reason in the error string.
 */
#include "particles/EmbeddedImage.h"

#include <cstdint>
#include <vector>

#include <zlib.h>

namespace engine {

namespace {

// Takes both the standard alphabet and the URL-safe one, with '-' and '_' for 62 and 63. Other
// characters give -1.
int base64Digit(unsigned char c)
{
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+' || c == '-') return 62;
    if (c == '/' || c == '_') return 63;
    return -1;
}

bool decodeBase64(const std::string& text, std::vector<uint8_t>& out)
{
    out.clear();
    out.reserve(text.size() / 4 * 3);
    uint32_t bits = 0;
    int count = 0;
    for (unsigned char c : text) {
        if (c == '=') break;
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
        int digit = base64Digit(c);
        if (digit < 0) return false;
        // Four digits of 6 bits make three bytes: "TWFu" is 19, 22, 5, 46, which packs to 0x4D616E
        // and comes out as 4D 61 6E.
        bits = (bits << 6) | static_cast<uint32_t>(digit);
        if (++count == 4) {
            out.push_back(static_cast<uint8_t>(bits >> 16));
            out.push_back(static_cast<uint8_t>(bits >> 8));
            out.push_back(static_cast<uint8_t>(bits));
            bits = 0;
            count = 0;
        }
    }
    // A single leftover digit holds 6 bits, too few for a byte, so the text is refused. Two digits
    // hold 12 bits and give one byte, three hold 18 and give two; the spare low bits are dropped.
    // "TQ" is 1232, and shifted right by 4 that is 0x4D.
    if (count == 1) return false;
    if (count == 2) out.push_back(static_cast<uint8_t>(bits >> 4));
    if (count == 3) {
        out.push_back(static_cast<uint8_t>(bits >> 10));
        out.push_back(static_cast<uint8_t>(bits >> 2));
    }
    return true;
}

// Example for zlib: 0x78 0x9C has 8 in its low four bits, and 0x789C is 30876, or 31 times 996.
bool isCompressed(const std::vector<uint8_t>& data)
{
    if (data.size() >= 2 && data[0] == 0x1f && data[1] == 0x8b) return true;  // gzip
    // zlib: deflate method and a header checksum that divides by 31.
    return data.size() >= 2 && (data[0] & 0x0f) == 8 && ((data[0] << 8) | data[1]) % 31 == 0;
}

bool inflateAll(const std::vector<uint8_t>& in, std::vector<uint8_t>& out, std::string& error)
{
    z_stream stream{};
    // 15 + 32: the window size of any stream, and a gzip or zlib header recognised by itself.
    if (inflateInit2(&stream, 15 + 32) != Z_OK) {
        error = "the decompressor did not start";
        return false;
    }
    // zlib's pointer is not const by default, but inflate does not write to its input.
    stream.next_in = const_cast<Bytef*>(in.data());
    stream.avail_in = static_cast<uInt>(in.size());
    out.clear();
    uint8_t buffer[16384];
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        stream.next_out = buffer;
        stream.avail_out = sizeof buffer;
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) {
            error = std::string("compressed data is damaged (") + (stream.msg ? stream.msg : "no detail") + ")";
            inflateEnd(&stream);
            return false;
        }
        // Only the part of the buffer filled in this round is appended.
        out.insert(out.end(), buffer, buffer + (sizeof buffer - stream.avail_out));
        // Beyond the longest picture file the decoder takes: stop before memory runs out.
        if (out.size() > Image::maxFileBytes) {
            error = "compressed data inflates beyond " + std::to_string(Image::maxFileBytes >> 20) + " MB";
            inflateEnd(&stream);
            return false;
        }
        // Input used up with room left in the buffer means the stream stopped before its end mark.
        // With a full buffer, more output may still be waiting, so the loop goes round again.
        if (status == Z_OK && stream.avail_in == 0 && stream.avail_out != 0) {
            error = "compressed data is cut short";
            inflateEnd(&stream);
            return false;
        }
    }
    inflateEnd(&stream);
    return true;
}

}  // namespace

bool decodeEmbeddedImage(const std::string& base64, Image& out, std::string& error)
{
    std::vector<uint8_t> raw;
    // Text that holds only blanks or padding decodes without error but to no bytes, so it is
    // refused here as well.
    if (!decodeBase64(base64, raw) || raw.empty()) {
        error = "the embedded picture is not base64";
        return false;
    }
    std::vector<uint8_t> inflated;
    if (isCompressed(raw)) {
        if (!inflateAll(raw, inflated, error)) return false;
        // After the swap the picture bytes are in raw whether or not they were compressed.
        raw.swap(inflated);
    }
    if (!out.loadMemory(raw.data(), raw.size())) {
        error = "the embedded picture is refused: " + out.error();
        return false;
    }
    return true;
}

}  // namespace engine
