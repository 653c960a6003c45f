#pragma once

#include <map>
#include <set>
#include <string>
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
};

}  // namespace engine
