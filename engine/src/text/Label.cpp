/*
 * Turns a label's text, font, size, box and alignments into a texture, and passes preload requests
 * on to `FontLibrary`. Each setter stores its value and, if it changed, calls `updateTexture`,
 * which looks the drawing up in `DrawnTextCache` and draws it on the spot when it is not there.
 * Preloads build their keys with the same `drawnTextKey` helper, so a text preloaded with the same
 * settings and content scale is found under the label's key.
 */
#include "engine/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/Director.h"
#include "text/DrawnTextCache.h"
#include "text/FontLibrary.h"

namespace engine {

namespace {

// Texts drawn by labels because none was kept (labels live on the main thread alone).
std::size_t drawnOnUse = 0;

// Sizes beyond these are mistakes; held to them, a label cannot ask for gigabytes.
constexpr float largestFontPixels = 1024;
constexpr float largestTexturePixels = largestTextPixels;

float contentScale()
{
    float factor = Director::instance().contentScaleFactor();
    // `updateTexture` divides pixels by this factor, so it must never be 0.
    return factor > 0 ? factor : 1;
}

// The pixel size a label of `points` draws its font at, `factor` pixels to a point.
int fontPixels(float points, float factor)
{
    float wanted = points * factor;
    // Clamped before rounding, so the value always fits an int: 10.25 points at factor 2 is 20.5
    // and gives 21, 0.2 gives 1, and 4000 gives 1024. A NaN fails the comparison and also gives 1.
    return wanted >= 1 ? static_cast<int>(std::lround(std::min(wanted, largestFontPixels))) : 1;
}

// What a label of `text` at `fontSize` points in `dimensions` draws, but for the font file.
DrawnTextKey drawnTextKey(const std::string& text, float fontSize, Size dimensions, TextHAlignment hAlignment,
                          TextVAlignment vAlignment)
{
    float factor = contentScale();
    // The empty first member is the font file, known only once the library has resolved the name.
    // A box side of 100.3 points at factor 2 becomes 201 pixels; a negative side becomes 0, which
    // lets the drawing follow the text.
    return DrawnTextKey{
        {},
        fontPixels(fontSize, factor),
        text,
        static_cast<int>(std::lround(std::min(std::max(dimensions.width, 0.0f) * factor, largestTexturePixels))),
        static_cast<int>(std::lround(std::min(std::max(dimensions.height, 0.0f) * factor, largestTexturePixels))),
        hAlignment,
        vAlignment,
        factor};
}

}  // namespace

Label::Label() = default;

Ref<Label> Label::create(const std::string& text, const std::string& fontName, float fontSize)
{
    return create(text, fontName, fontSize, Size(), TextHAlignment::Left, TextVAlignment::Top);
}

Ref<Label> Label::create(const std::string& text, const std::string& fontName, float fontSize, Size dimensions,
                         TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    Ref<Label> label(new Label());
    if (!label->initWithText(text, fontName, fontSize, dimensions, hAlignment, vAlignment)) return {};
    return label;
}

bool Label::initWithText(const std::string& text, const std::string& fontName, float fontSize, Size dimensions,
                         TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    if (!initWithTexture(nullptr, Rect())) return false;
    text_ = text;
    fontName_ = fontName;
    fontSize_ = fontSize;
    // Negative sides become 0, the same form `setDimensions` compares against.
    dimensions_ = Size(dimensions.width > 0 ? dimensions.width : 0, dimensions.height > 0 ? dimensions.height : 0);
    hAlignment_ = hAlignment;
    vAlignment_ = vAlignment;
    // Set once every field is filled, because `updateTexture` does nothing before that.
    initialised_ = true;
    // The first drawing is kept in the cache; the setters pass false, so a label whose text keeps
    // changing does not add an entry for each value.
    updateTexture(true);
    return true;
}

void Label::setString(const std::string& text)
{
    if (text == text_) return;
    text_ = text;
    updateTexture(false);
}

void Label::setFontName(const std::string& fontName)
{
    if (fontName == fontName_) return;
    fontName_ = fontName;
    updateTexture(false);
}

void Label::setFontSize(float points)
{
    if (points == fontSize_) return;
    fontSize_ = points;
    updateTexture(false);
}

void Label::setDimensions(Size dimensions)
{
    // Cleaned before the comparison, so asking for (-5, 0) on a label without a box counts as no
    // change and draws nothing.
    dimensions = Size(dimensions.width > 0 ? dimensions.width : 0, dimensions.height > 0 ? dimensions.height : 0);
    if (dimensions == dimensions_) return;
    dimensions_ = dimensions;
    updateTexture(false);
}

void Label::setHorizontalAlignment(TextHAlignment alignment)
{
    if (alignment == hAlignment_) return;
    hAlignment_ = alignment;
    updateTexture(false);
}

void Label::setVerticalAlignment(TextVAlignment alignment)
{
    if (alignment == vAlignment_) return;
    vAlignment_ = alignment;
    updateTexture(false);
}

void Label::preloadFont(const std::string& fontName, float points, const std::string& sample)
{
    // Uses the same rounding and content scale as `updateTexture`; a preload made under another
    // scale factor warms a different pixel size.
    FontLibrary::instance().preload(fontName, fontPixels(points, contentScale()), sample);
}

void Label::preloadText(const std::string& text, const std::string& fontName, float fontSize, Size dimensions,
                        TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    preloadTexts({text}, fontName, fontSize, dimensions, hAlignment, vAlignment);
}

void Label::preloadTexts(const std::vector<std::string>& texts, const std::string& fontName, float fontSize,
                         Size dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    std::vector<DrawnTextKey> keys;
    keys.reserve(texts.size());
    // Empty texts are skipped because `updateTexture` never looks them up.
    for (const std::string& text : texts)
        if (!text.empty()) keys.push_back(drawnTextKey(text, fontSize, dimensions, hAlignment, vAlignment));
    FontLibrary::instance().preloadTexts(fontName, std::move(keys));
}

void Label::finishPreloadingFonts() { FontLibrary::instance().finishPreloads(); }

std::size_t Label::keptTexts() { return DrawnTextCache::instance().size(); }

std::size_t Label::textsDrawnOnUse() { return drawnOnUse; }

std::size_t Label::openFonts() { return FontLibrary::instance().openCount(); }

void Label::updateTexture(bool keepDrawn)
{
    if (!initialised_) return;
    DrawnTextKey key = drawnTextKey(text_, fontSize_, dimensions_, hAlignment_, vAlignment_);
    TTF_Font* font = FontLibrary::instance().font(fontName_, key.pixelSize, fontFile_);
    // The lookup above has just written `fontFile_`, so the key is complete only from here on and
    // must not be searched for or kept earlier.
    key.fontFile = fontFile_;
    // The size in points: the box's, or the drawn pixels' where the box follows the text.
    auto pointSize = [&](int width, int height) {
        // Each side is chosen on its own: with a box 200 points wide and no height, a drawing 60
        // pixels high at factor 2 gives 200 by 30 points. A set side is returned as given, not
        // recomputed from rounded pixels.
        return Size(dimensions_.width > 0 ? dimensions_.width : width / key.scaleFactor,
                    dimensions_.height > 0 ? dimensions_.height : height / key.scaleFactor);
    };
    const bool drawable = font && !text_.empty();
    if (drawable) {
        if (const DrawnText* drawn = DrawnTextCache::instance().find(key)) {
            lineCount_ = drawn->lineCount;
            Ref<Texture2D> texture = drawn->texture;
            setTexture(texture);
            setContentSize(pointSize(texture->pixelsWide(), texture->pixelsHigh()));
            return;
        }
    }
    // With a null font `drawText` returns no lines and no pixels, which leads to the branch
    // without a texture below.
    TextPixels drawn = drawText(drawable ? font : nullptr, key);
    if (drawable) ++drawnOnUse;
    lineCount_ = drawn.lineCount;
    if (drawn.pixels.empty()) {
        setTexture(nullptr);
        // Lines can exist without pixels: the text "\n" lays out as two empty lines, so the label
        // has no width of its own but keeps the height of two lines. With no lines at all the size
        // is just the box.
        setContentSize(lineCount_ == 0 ? dimensions_ : pointSize(drawn.width, drawn.height));
        return;
    }
    Ref<Texture2D> texture = DrawnTextCache::textureOf(std::move(drawn));
    setTexture(texture);
    setContentSize(pointSize(texture->pixelsWide(), texture->pixelsHigh()));
    // The texture is moved away last, after the label has taken it and its size has been read.
    if (keepDrawn) DrawnTextCache::instance().keep(key, DrawnText{std::move(texture), lineCount_});
}

}  // namespace engine
