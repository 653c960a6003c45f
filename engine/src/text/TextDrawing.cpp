#include "text/TextDrawing.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace engine {

namespace {

// Width in pixels of `text` in `font`; 0 for empty text or text the font cannot measure.
int textWidth(TTF_Font* font, const std::string& text)
{
    if (text.empty()) return 0;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Byte length of the UTF-8 sequence that starts at `at` (1 for stray bytes, so bad text
// still moves on).
std::size_t sequenceLength(const std::string& text, std::size_t at)
{
    std::size_t end = at + 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    return end - at;
}

// Splits a word wider than `maxWidth` into pieces that fit, at character boundaries; every
// piece holds at least one character.
void breakWord(TTF_Font* font, const std::string& word, int maxWidth, std::vector<std::string>& lines,
               std::string& rest)
{
    rest = word;
    while (textWidth(font, rest) > maxWidth) {
        std::size_t fits = sequenceLength(rest, 0);
        for (std::size_t at = fits; at < rest.size();) {
            std::size_t next = at + sequenceLength(rest, at);
            if (textWidth(font, rest.substr(0, next)) > maxWidth) break;
            fits = next;
            at = next;
        }
        if (fits >= rest.size()) break;
        lines.push_back(rest.substr(0, fits));
        rest = rest.substr(fits);
    }
}

// Breaks `text` at "\n" and, when `maxWidth` > 0, between words so that lines fit.
std::vector<std::string> layoutLines(TTF_Font* font, const std::string& text, int maxWidth)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find('\n', start);
        std::string paragraph = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (maxWidth <= 0 || textWidth(font, paragraph) <= maxWidth) {
            lines.push_back(paragraph);
        } else {
            std::string current;
            bool first = true;
            std::size_t wordStart = 0;
            while (wordStart <= paragraph.size()) {
                std::size_t wordEnd = paragraph.find(' ', wordStart);
                if (wordEnd == std::string::npos) wordEnd = paragraph.size();
                std::string word = paragraph.substr(wordStart, wordEnd - wordStart);
                std::string candidate = first ? word : current + " " + word;
                if (first || textWidth(font, candidate) <= maxWidth) {
                    current = candidate;
                } else {
                    lines.push_back(current);
                    current = word;
                }
                first = false;
                if (textWidth(font, current) > maxWidth) breakWord(font, current, maxWidth, lines, current);
                wordStart = wordEnd + 1;
            }
            lines.push_back(current);
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

// Lays the coverage of one rendered line into `pixels` as premultiplied white, (a, a, a, a),
// where it covers more than what is there. The line's own 32-bit pixels are read in place (a
// conversion of the surface cost as much as rendering it); another format is converted first.
void blitLine(SDL_Surface* line, int x, int y, int width, int height, std::vector<uint8_t>& pixels)
{
    SDL_Surface* source = line;
    if (line->format->BytesPerPixel != 4 || line->format->Amask == 0) {
        source = SDL_ConvertSurfaceFormat(line, SDL_PIXELFORMAT_RGBA32, 0);
        if (!source) return;
    }
    if (SDL_MUSTLOCK(source) && SDL_LockSurface(source) != 0) {
        if (source != line) SDL_FreeSurface(source);
        return;
    }
    const uint32_t alphaMask = source->format->Amask;
    const uint8_t alphaShift = source->format->Ashift;
    // The columns that fall inside the texture, clipped once for every row.
    const int firstColumn = std::max(0, -x);
    const int endColumn = std::min(source->w, width - x);
    if (firstColumn < endColumn) {
        for (int row = 0; row < source->h; ++row) {
            int dy = y + row;
            if (dy < 0 || dy >= height) continue;
            const uint8_t* src =
                static_cast<const uint8_t*>(source->pixels) + static_cast<std::size_t>(row) * source->pitch;
            uint8_t* out = &pixels[(static_cast<std::size_t>(dy) * width + x + firstColumn) * 4];
            for (int col = firstColumn; col < endColumn; ++col, out += 4) {
                uint32_t value = 0;
                std::memcpy(&value, src + static_cast<std::size_t>(col) * 4, sizeof value);
                auto alpha = static_cast<uint8_t>((value & alphaMask) >> alphaShift);
                // Every pixel laid is (a, a, a, a): the greater of each byte is the greater coverage,
                // with no branch in the loop.
                for (int byte = 0; byte < 4; ++byte) out[byte] = std::max(out[byte], alpha);
            }
        }
    }
    if (SDL_MUSTLOCK(source)) SDL_UnlockSurface(source);
    if (source != line) SDL_FreeSurface(source);
}

}  // namespace

TextPixels drawText(TTF_Font* font, const DrawnTextKey& text)
{
    TextPixels drawn;
    std::vector<std::string> lines;
    if (font && !text.text.empty()) lines = layoutLines(font, text.text, text.boxWidth);
    drawn.lineCount = static_cast<int>(lines.size());

    // Each line is shaped once: rendered first, its surface as wide as the text.
    using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
    std::vector<Surface> rendered;
    rendered.reserve(lines.size());
    int widest = 0;
    for (const std::string& line : lines) {
        rendered.emplace_back(line.empty() ? nullptr
                                           : TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255}),
                              &SDL_FreeSurface);
        if (rendered.back()) widest = std::max(widest, rendered.back()->w);
    }
    int lineSkip = font ? TTF_FontLineSkip(font) : 0;
    int textHeight = lines.empty() ? 0 : (drawn.lineCount - 1) * lineSkip + std::max(lineSkip, TTF_FontHeight(font));
    drawn.width = text.boxWidth > 0 ? text.boxWidth : std::min(widest, largestTextPixels);
    drawn.height = text.boxHeight > 0 ? text.boxHeight : std::min(textHeight, largestTextPixels);
    if (lines.empty() || widest == 0 || drawn.width <= 0 || drawn.height <= 0) return drawn;

    drawn.pixels.assign(static_cast<std::size_t>(drawn.width) * drawn.height * 4, 0);
    int top = 0;
    if (text.vAlignment == TextVAlignment::Center) top = (drawn.height - textHeight) / 2;
    if (text.vAlignment == TextVAlignment::Bottom) top = drawn.height - textHeight;
    for (std::size_t i = 0; i < rendered.size(); ++i) {
        SDL_Surface* line = rendered[i].get();
        if (!line || line->w == 0) continue;
        int x = 0;
        if (text.hAlignment == TextHAlignment::Center) x = (drawn.width - line->w) / 2;
        if (text.hAlignment == TextHAlignment::Right) x = drawn.width - line->w;
        blitLine(line, x, top + static_cast<int>(i) * lineSkip, drawn.width, drawn.height, drawn.pixels);
    }
    return drawn;
}

}  // namespace engine
