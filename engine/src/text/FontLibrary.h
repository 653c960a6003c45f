#pragma once

#include <deque>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>

#include <SDL_ttf.h>

namespace engine {

/// The fonts labels draw with: turns font names into font files (with the fall-back to the
/// bundled Liberation Sans) and keeps every opened font, one per file and pixel size.
class FontLibrary {
public:
    static FontLibrary& instance();

    /// The font for `fontName` at `pixelSize` pixels, after the fall-backs; `file` receives the
    /// font file in use. Null (and `file` empty) when not even Liberation Sans opens.
    TTF_Font* font(const std::string& fontName, int pixelSize, std::string& file);

    /// Lists `fontName` at `pixelSize` pixels to be opened, and each character of `sample` drawn
    /// once with it, by later `warmNext` calls: opening a font and drawing its first characters
    /// at a new size costs far more than drawing them again, so a screen about to show new sizes
    /// lists them ahead.
    void preload(const std::string& fontName, int pixelSize, const std::string& sample);
    /// One step of the oldest listing, called once a frame from the director's loop: opening
    /// its font, or drawing one more character of its sample (the first shapes text with the
    /// font, the costliest step after opening it). A listing whose font is open and whose sample
    /// was drawn before takes no step of its own. False when nothing was waiting.
    bool warmNext();
    /// The fonts open: each file at each pixel size.
    std::size_t openCount() const { return fonts_.size(); }
    /// Drops the fonts still listed (the resource folder changed).
    void forgetPreloads() { pending_.clear(); }

private:
    std::string fontFileFor(const std::string& fontName);
    std::string defaultFontFile();
    TTF_Font* open(const std::string& file, int pixelSize);

    bool initTried_ = false;
    bool initialised_ = false;
    std::map<std::string, std::string> files_;  // resource folder + name -> font file
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    std::set<std::string> unopenable_;
    std::map<std::string, std::string> fontBytes_;  // font file -> its bytes, for every open font
    struct Warming {
        std::string fontName;
        int pixelSize = 0;
        std::string sample;
        TTF_Font* font = nullptr;  // once opened
        std::size_t next = 0;      // byte offset of the next character of `sample` to draw
    };
    std::deque<Warming> pending_;
    std::set<std::tuple<std::string, int, std::string>> warmed_;  // file, pixel size, sample
};

}  // namespace engine
