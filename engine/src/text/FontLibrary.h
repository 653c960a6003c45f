#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <SDL_ttf.h>

#include "text/FontWarmer.h"

namespace engine {

/// The fonts labels draw with: turns font names into font files (with the fall-back to the
/// bundled Liberation Sans) and keeps every opened font, one per file and pixel size.
class FontLibrary {
public:
    static FontLibrary& instance();

    /// The font for `fontName` at `pixelSize` pixels, after the fall-backs; `file` receives the
    /// font file in use. Null (and `file` empty) when not even Liberation Sans opens.
    TTF_Font* font(const std::string& fontName, int pixelSize, std::string& file);

    /// Has `fontName` at `pixelSize` pixels opened, and each character of `sample` drawn once
    /// with it, on the library's own thread: opening a font and drawing its first characters at
    /// a new size costs far more than drawing them again, so a screen about to show new sizes
    /// lists them ahead. `warmNext` takes the fonts done; `font` takes one still being warmed
    /// (waiting for it) or opens it itself when its turn has not come.
    void preload(const std::string& fontName, int pixelSize, const std::string& sample);
    /// Has `texts` drawn with `fontName` (their `fontFile` is filled in here), all at one pixel
    /// size, and kept in the drawn-text cache: by the library's thread with the font when the
    /// font is listed and not started (it is listed, with the first text as its sample, when
    /// neither open nor listed), else by `drawNextText`, one a frame, once the font is open.
    /// Texts kept already are left. The font is looked up once for them all.
    void preloadTexts(const std::string& fontName, std::vector<DrawnTextKey> texts);
    /// Takes the fonts warmed since the last call, with the texts drawn with them; called once a
    /// frame from the director's loop (no lock when none is done). False when none was done.
    bool warmNext();
    /// Draws the first text listed (by `preloadTexts`) whose font is not being warmed, and keeps
    /// it; false when there is none. The director calls it in a frame that neither changes the
    /// screen, nor lets the last one go, nor draws a transition, nor parses a particle file.
    bool drawNextText();
    /// Waits until every font listed is open and warm, and takes them, and draws every text
    /// listed.
    void finishPreloads();
    /// The fonts open: each file at each pixel size.
    std::size_t openCount() const { return fonts_.size(); }
    /// Drops the fonts listed and not started, and the texts not drawn (the resource folder
    /// changed); they may be listed again.
    void forgetPreloads();

private:
    bool initialise();
    std::string fontFileFor(const std::string& fontName);
    std::string defaultFontFile();
    TTF_Font* open(const std::string& file, int pixelSize);
    /// Keeps a font the warmer opened (or logs why it could not), as `open` would have.
    TTF_Font* keep(const FontKey& key, OpenFont opened);
    void preloadFile(const std::string& file, int pixelSize, const std::string& sample);
    /// Makes `drawn` a texture and keeps it for labels that draw `text`.
    static void keepDrawn(const DrawnTextKey& text, TextPixels drawn);

    bool initTried_ = false;
    bool initialised_ = false;
    std::string filesFolder_;                   // the resource folder that files_ is for
    std::map<std::string, std::string> files_;  // font name -> font file, in filesFolder_
    std::map<FontKey, OpenFont> fonts_;
    std::set<std::string> unopenable_;
    std::map<std::string, std::shared_ptr<const std::string>> fontBytes_;  // font file -> its bytes, for its next size
    std::map<FontKey, std::string> preloading_;                            // font listed and not yet kept -> its sample
    std::vector<DrawnTextKey> textsToDraw_;  // listed for fonts that were open, running or done
    FontWarmer warmer_;
};

}  // namespace engine
