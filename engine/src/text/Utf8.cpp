/*
 * Checks, repairs and converts text on top of one scanner, scan, which measures the sequence at
 * the front of a view. decode loops over it and hands each result to a callback, so repaired and
 * toUtf16 differ only in the appender they pass, while isValid stops at the first failure.
 * fromUtf16 goes the other way: it joins surrogates itself and shares appendUtf8. Nothing is kept
 * between calls.
 */
#include "text/Utf8.h"

namespace engine::utf8 {

namespace {

constexpr char32_t replacement = 0xFFFD;

// How many bytes at the start of `text` make a well-formed sequence (0: none), and otherwise
// how many make its maximal ill-formed subsequence (`badLength`, at least 1).
std::size_t scan(std::string_view text, char32_t& codePoint, std::size_t& badLength)
{
    // Where char is signed, a continuation byte such as 0xA9 would be negative without the cast
    // and fail the range tests below.
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // Reads the first byte unchecked, so the view must not be empty; sequenceLength and decode
    // both test that before calling.
    unsigned char lead = byte(0);
    badLength = 1;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    // Length and the allowed range of the second byte for each lead byte; the range leaves
    // out overlong forms, surrogates and values past U+10FFFF.
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;
    char32_t c = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, c = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, c = lead & 0x0Fu;
        // After E0, a second byte below A0 would give a value under 0x800, which fits in two
        // bytes; after ED, one above 9F would give a surrogate.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, c = lead & 0x07u;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        // Stray continuation bytes, C0, C1 and F5 upwards end here, with badLength still 1.
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        unsigned char min = k == 1 ? low : 0x80, max = k == 1 ? high : 0xBF;
        // The size test comes first so that a truncated sequence is never read past its end. The k
        // bytes accepted so far form the bad part: E2 82 41 fails at k = 2, so E2 82 is replaced
        // once and 41 is scanned afresh.
        if (k >= text.size() || byte(k) < min || byte(k) > max) {
            badLength = k;
            return 0;
        }
        // Each continuation byte adds six bits: C3 A9 starts with 3 and gives 0xC0 | 0x29 = 0xE9.
        c = (c << 6) | (byte(k) & 0x3Fu);
    }
    codePoint = c;
    return length;
}

void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

void appendUtf16(std::u16string& out, char32_t c)
{
    if (c < 0x10000) {
        out.push_back(static_cast<char16_t>(c));
    } else {
        // The 20 bits left after the subtraction are split in halves: U+1F600 becomes 0xF600,
        // giving D83D and DE00.
        c -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    }
}

// Calls `emit` with each code point of `text`, U+FFFD for each maximal ill-formed subsequence.
template <typename Emit>
void decode(std::string_view text, Emit emit)
{
    while (!text.empty()) {
        char32_t c = 0;
        std::size_t bad = 1;
        std::size_t length = scan(text, c, bad);
        if (length == 0) {
            emit(replacement);
            // At least 1, so the loop advances on bad input too.
            length = bad;
        } else {
            emit(c);
        }
        text.remove_prefix(length);
    }
}

}  // namespace

std::size_t sequenceLength(std::string_view text, char32_t& codePoint)
{
    if (text.empty()) return 0;
    std::size_t bad = 1;
    return scan(text, codePoint, bad);
}

bool isValid(std::string_view text)
{
    while (!text.empty()) {
        char32_t c = 0;
        std::size_t length = sequenceLength(text, c);
        if (length == 0) return false;
        text.remove_prefix(length);
    }
    return true;
}

std::string repaired(std::string_view text)
{
    std::string out;
    // Only a starting size: a single bad byte grows to the three bytes of U+FFFD.
    out.reserve(text.size());
    decode(text, [&](char32_t c) { appendUtf8(out, c); });
    return out;
}

std::u16string toUtf16(std::string_view text)
{
    std::u16string out;
    // Enough for any input, since no sequence yields more UTF-16 units than it has bytes; four
    // bytes make two units.
    out.reserve(text.size());
    decode(text, [&](char32_t c) { appendUtf16(out, c); });
    return out;
}

std::string fromUtf16(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            // Reverses the split in appendUtf16: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
            // 0x1F600. The extra step of i then skips the low half, which would otherwise be taken
            // for an unpaired surrogate.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = replacement;
        }
        appendUtf8(out, c);
    }
    return out;
}

}  // namespace engine::utf8
