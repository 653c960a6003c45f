#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/Sprite.h"
#include "engine/TextAlignment.h"

namespace engine {

/// TrueType text drawn from a texture made in memory: white, premultiplied text that the node's
/// colour tints. Lines break at "\n" and, with a fixed width, between words (inside a word too
/// long for the width). Font names: "Arial" and "" give the bundled Liberation Sans; a path
/// ending in ".ttf" or ".otf" names a font file (relative to the resource folder, or to the folder
/// above it when the path begins with the resource folder's own name); any other name,
/// or a font file that is missing or cannot be opened, gives Liberation Sans and one log line.
class Label : public Sprite {
public:
    /// A label as big as its text; `fontSize` in points.
    static Ref<Label> create(const std::string& text, const std::string& fontName, float fontSize);
    /// A label of fixed `dimensions` (points; a zero width or height follows the text), the text
    /// wrapped to the width and placed by the alignments.
    static Ref<Label> create(const std::string& text, const std::string& fontName, float fontSize, Size dimensions,
                             TextHAlignment hAlignment, TextVAlignment vAlignment = TextVAlignment::Top);

    /// Has `fontName` at `points` opened and each character of `sample` (UTF-8) drawn once with
    /// it on a thread of the engine's own, so that a screen built later with labels at that size
    /// does not pay for a new font in the frame that shows it. The frames take the fonts as they
    /// are done; a label that wants one first waits for it, or opens it itself when its turn has
    /// not come. A size already open is not drawn again.
    static void preloadFont(const std::string& fontName, float points, const std::string& sample);
    /// Has `text` drawn as a label made with these arguments would draw it, and kept for the
    /// labels made later that draw it (as `keptTexts` are): on the font's own thread with the
    /// font when the font is listed and not started yet, else on this thread once the font is
    /// open, one text a frame in frames that neither change the screen, nor let the last one
    /// go, nor draw a transition, nor parse a particle file. The font is listed as preloadFont
    /// does when it is neither open nor listed. A screen lists the texts it opens with ahead,
    /// so that the frame that builds it draws none.
    static void preloadText(const std::string& text, const std::string& fontName, float fontSize,
                            Size dimensions = Size(), TextHAlignment hAlignment = TextHAlignment::Left,
                            TextVAlignment vAlignment = TextVAlignment::Top);
    /// preloadText for each of `texts`, all with the same font, size and box (a countdown's
    /// numbers, say): listing many costs less than one by one.
    static void preloadTexts(const std::vector<std::string>& texts, const std::string& fontName, float fontSize,
                             Size dimensions = Size(), TextHAlignment hAlignment = TextHAlignment::Left,
                             TextVAlignment vAlignment = TextVAlignment::Top);
    /// Waits until every font listed by preloadFont is open and warm and every text listed by
    /// preloadText or preloadTexts is drawn (a loading screen's end).
    static void finishPreloadingFonts();
    /// The fonts open, each file at each pixel size counted once (they stay open for the run).
    static std::size_t openFonts();
    /// The textures of drawn texts kept to be shared by labels that draw the same text the same
    /// way (at most 256; the one used longest ago goes first).
    static std::size_t keptTexts();
    /// Texts drawn by labels on this thread (a label made, or its text or box changed) since the
    /// program started, because they were found neither kept nor preloaded: each one drawn in
    /// the frame that showed it.
    static std::size_t textsDrawnOnUse();

    bool initWithText(const std::string& text, const std::string& fontName, float fontSize, Size dimensions,
                      TextHAlignment hAlignment, TextVAlignment vAlignment);
    const char* className() const override { return "Label"; }
    std::string imagePath() const override { return {}; }
    std::string text() const override { return text_; }
    bool hasText() const override { return true; }

    /// Replaces the text (UTF-8) and redraws it.
    void setString(const std::string& text);
    const std::string& string() const { return text_; }
    const std::string& fontName() const { return fontName_; }
    void setFontName(const std::string& fontName);
    /// Font size in points; the texture is drawn at points × content scale factor pixels.
    float fontSize() const { return fontSize_; }
    void setFontSize(float points);
    /// Fixed size in points; (0, 0) makes the label as big as its text.
    Size dimensions() const { return dimensions_; }
    void setDimensions(Size dimensions);
    TextHAlignment horizontalAlignment() const { return hAlignment_; }
    void setHorizontalAlignment(TextHAlignment alignment);
    TextVAlignment verticalAlignment() const { return vAlignment_; }
    void setVerticalAlignment(TextVAlignment alignment);

    /// The font file the text is drawn with after fall-backs; empty when no font could be opened.
    const std::string& fontFile() const { return fontFile_; }
    /// Lines of text after breaking and wrapping.
    int lineCount() const { return lineCount_; }

protected:
    Label();

private:
    /// Draws the text anew, or takes the texture of the same text kept drawn; `keepDrawn` keeps
    /// what it draws for others (a label's first text: a text set later, a timer's or a
    /// score's, would only push out the texts of the screens).
    void updateTexture(bool keepDrawn);

    std::string text_;
    std::string fontName_;
    std::string fontFile_;
    float fontSize_ = 12;
    Size dimensions_;
    TextHAlignment hAlignment_ = TextHAlignment::Left;
    TextVAlignment vAlignment_ = TextVAlignment::Top;
    int lineCount_ = 0;
    bool initialised_ = false;
};

}  // namespace engine
