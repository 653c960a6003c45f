#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include <SDL_ttf.h>

#include "engine/TextAlignment.h"

namespace engine {

/// What a label draws: the text in a font file at a pixel size, in a box of pixels (0 follows
/// the text), aligned, at a content scale factor.
struct DrawnTextKey {
    std::string fontFile;
    int pixelSize = 0;
    std::string text;
    int boxWidth = 0;
    int boxHeight = 0;
    TextHAlignment hAlignment = TextHAlignment::Left;
    TextVAlignment vAlignment = TextVAlignment::Top;
    float scaleFactor = 1;

    bool operator<(const DrawnTextKey& other) const
    {
        return std::tie(pixelSize, boxWidth, boxHeight, hAlignment, vAlignment, scaleFactor, text, fontFile) <
               std::tie(other.pixelSize, other.boxWidth, other.boxHeight, other.hAlignment, other.vAlignment,
                        other.scaleFactor, other.text, other.fontFile);
    }
};

/// A text laid out and drawn: white, premultiplied, the coverage in every byte.
struct TextPixels {
    int width = 0;  // the box's, or the text's where the box follows it
    int height = 0;
    int lineCount = 0;            // lines after breaking and wrapping; 0 for no text
    std::vector<uint8_t> pixels;  // width × height × 4 bytes; empty when nothing shows
};

/// Texts wider or higher than this are cut to it.
constexpr int largestTextPixels = 4096;

/// Lays out `text.text` in `font` (breaking lines at "\n" and, with a box width, between words)
/// and draws it as `text` asks; `text.fontFile` and `scaleFactor` are not read. Any thread may
/// draw, with a font no other thread is using.
TextPixels drawText(TTF_Font* font, const DrawnTextKey& text);

}  // namespace engine
