/*
 * Turns font names into open fonts, on demand or ahead of use. A request resolves the name to a
 * file and then takes the font already open, the one the warmer has ready, or opens it on the
 * spot. Preloading marks a font in `preloading_` and posts it to the warmer; `warmNext` brings
 * finished fonts back, and `drawNextText` draws the texts the warmer did not take. Fonts from
 * either route are registered by `keep`, which also moves the texts drawn with them into the
 * shared text cache.
 */
#include "text/FontLibrary.h"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <filesystem>
#include <iterator>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "text/DrawnTextCache.h"

namespace engine {

namespace {

constexpr const char* bundledFont = "fonts/LiberationSans-Regular.ttf";
constexpr const char* systemFont = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";

// Compares from the last character backwards. Only `text` is lowered, so `suffix` must be given in
// lower case: ".TTF" in a name matches ".ttf".
bool endsWithIgnoringCase(const std::string& text, const std::string& suffix)
{
    if (text.size() < suffix.size()) return false;
    return std::equal(suffix.rbegin(), suffix.rend(), text.rbegin(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

// "Space Ranger" -> "SpaceRanger": the bundled file name of a font known by its name.
std::string fileStemFor(const std::string& fontName)
{
    std::string stem;
    for (char c : fontName)
        if (std::isalnum(static_cast<unsigned char>(c))) stem += c;
    return stem;
}

bool isFontFileName(const std::string& name)
{
    return endsWithIgnoringCase(name, ".ttf") || endsWithIgnoringCase(name, ".otf");
}

}  // namespace

FontLibrary& FontLibrary::instance()
{
    // Never destroyed: fonts may be asked for until the process ends.
    static auto* library = new FontLibrary();
    return *library;
}

std::string FontLibrary::defaultFontFile()
{
    const FileUtils& files = FileUtils::instance();
    std::string bundled = files.fullPathForFilename(bundledFont);
    if (files.fileExists(bundled)) return bundled;
    return systemFont;
}

std::string FontLibrary::fontFileFor(const std::string& fontName)
{
    const FileUtils& files = FileUtils::instance();
    // The same name may mean another file in another folder: another folder starts afresh.
    if (files.resourceDirectory() != filesFolder_) {
        // Only the names are forgotten; fonts already open are keyed by file and stay usable.
        files_.clear();
        filesFolder_ = files.resourceDirectory();
    }
    if (auto it = files_.find(fontName); it != files_.end()) return it->second;

    std::string file;
    if (fontName.empty() || fontName == "Arial") {
        file = defaultFontFile();
    } else if (isFontFileName(fontName)) {
        file = files.fullPathForFilename(fontName);
        // Some paths are written from the folder that holds the resource folder
        // ("Images/CrossPromoX/Vani.ttf" for a resource folder called "Images").
        std::string folderName =
            std::filesystem::path(files.resourceDirectory()).lexically_normal().filename().string();
        // A path that ends in a slash has an empty last part, so "res/Images/" gets its name
        // "Images" from the parent path.
        if (folderName.empty())
            folderName =
                std::filesystem::path(files.resourceDirectory()).lexically_normal().parent_path().filename().string();
        // The path as written wins. Only when it is no file is the folder cut off: with "Images",
        // the first 7 characters go and "Images/a.ttf" is looked up as "a.ttf".
        if (!files.fileExists(file) && !folderName.empty() && fontName.rfind(folderName + "/", 0) == 0) {
            std::string inside = files.fullPathForFilename(fontName.substr(folderName.size() + 1));
            if (files.fileExists(inside)) file = inside;
        }
        if (!files.fileExists(file)) {
            log("Label: font file \"%s\" not found; using Liberation Sans", fontName.c_str());
            file = defaultFontFile();
        }
    } else if (std::string named = files.fullPathForFilename("fonts/" + fileStemFor(fontName) + ".ttf");
               files.fileExists(named)) {
        // A font known by its name ("Space Ranger") is bundled as fonts/SpaceRanger.ttf.
        file = named;
    } else {
        log("Label: no font named \"%s\"; using Liberation Sans", fontName.c_str());
        file = defaultFontFile();
    }
    // Fall-backs are remembered too, so a missing font is logged once for its name and not at each
    // request.
    files_[fontName] = file;
    return file;
}

// Starts the library at the first call only; a failure is remembered and not tried again.
bool FontLibrary::initialise()
{
    if (!initTried_) {
        initTried_ = true;
        initialised_ = TTF_Init() == 0;
        if (!initialised_) log("Label: the TrueType library did not start (%s); labels show no text", TTF_GetError());
    }
    return initialised_;
}

// A file that failed once is refused at every size. A warmed font is asked for before opening the
// file here, so that the warmer's work is not done twice.
TTF_Font* FontLibrary::open(const std::string& file, int pixelSize)
{
    if (unopenable_.count(file)) return nullptr;
    FontKey key(file, pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second.font;
    if (std::optional<OpenFont> warmed = warmer_.take(key, textsToDraw_)) return keep(key, std::move(*warmed));
    // Another size of the same file shares its bytes.
    auto bytes = fontBytes_.find(file);
    return keep(key, FontWarmer::open(key, bytes != fontBytes_.end() ? bytes->second : nullptr));
}

TTF_Font* FontLibrary::keep(const FontKey& key, OpenFont opened)
{
    // Unmarked whether the font opened or not; otherwise `drawNextText` would pass over its texts
    // for good.
    preloading_.erase(key);
    if (!opened.font) {
        log("Label: %s", opened.error.c_str());
        unopenable_.insert(key.first);
        return nullptr;
    }
    fontBytes_.emplace(key.first, opened.bytes);
    for (auto& [text, pixels] : opened.texts) keepDrawn(text, std::move(pixels));
    opened.texts.clear();
    // Read before `opened` is moved into the map, which holds the font from then on.
    TTF_Font* font = opened.font;
    fonts_[key] = std::move(opened);
    return font;
}

// `file` tells which file the font really came from: the fall-back's when the wanted one would not
// open, and empty when null is returned.
TTF_Font* FontLibrary::font(const std::string& fontName, int pixelSize, std::string& file)
{
    file.clear();
    if (!initialise()) return nullptr;

    std::string wanted = fontFileFor(fontName);
    if (TTF_Font* font = open(wanted, pixelSize)) {
        file = wanted;
        return font;
    }
    std::string fallback = defaultFontFile();
    if (fallback == wanted) return nullptr;
    TTF_Font* font = open(fallback, pixelSize);
    if (font) file = fallback;
    return font;
}

void FontLibrary::preload(const std::string& fontName, int pixelSize, const std::string& sample)
{
    if (!initialise()) return;
    std::string file = fontFileFor(fontName);
    if (unopenable_.count(file)) file = defaultFontFile();
    preloadFile(file, pixelSize, sample);
}

void FontLibrary::preloadFile(const std::string& file, int pixelSize, const std::string& sample)
{
    FontKey key(file, pixelSize);
    // A font open already has done its costly first drawing, and it is this thread's to use; a
    // font listed already keeps its first sample.
    if (unopenable_.count(file) || fonts_.count(key) || !preloading_.try_emplace(key, sample).second) return;
    auto bytes = fontBytes_.find(file);
    warmer_.post(key, bytes != fontBytes_.end() ? bytes->second : nullptr, sample);
}

void FontLibrary::preloadTexts(const std::string& fontName, std::vector<DrawnTextKey> texts)
{
    if (!initialise() || texts.empty()) return;
    std::string file = fontFileFor(fontName);
    if (unopenable_.count(file)) file = defaultFontFile();
    FontKey key(std::move(file), texts.front().pixelSize);
    // The file is filled in before the cache is asked, since it is part of what a text is found
    // by. All the texts go under one font key, taken from the first, hence the single size.
    for (DrawnTextKey& text : texts) {
        assert(text.pixelSize == key.second && "one size a listing");
        text.fontFile = key.first;
    }
    std::erase_if(texts, [](const DrawnTextKey& text) { return DrawnTextCache::instance().find(text) != nullptr; });
    if (texts.empty()) return;
    // The first text serves as the sample. Texts the warmer does not accept wait in `textsToDraw_`
    // for `drawNextText`.
    if (!fonts_.count(key)) preloadFile(key.first, key.second, texts.front().text);
    if (warmer_.addTexts(key, texts)) return;
    textsToDraw_.insert(textsToDraw_.end(), std::make_move_iterator(texts.begin()),
                        std::make_move_iterator(texts.end()));
}

void FontLibrary::keepDrawn(const DrawnTextKey& text, TextPixels drawn)
{
    int lineCount = drawn.lineCount;
    DrawnTextCache::instance().keep(text, DrawnText{DrawnTextCache::textureOf(std::move(drawn)), lineCount});
}

// Takes at most one text off the list at each call. True means one was removed, even if it was
// cached already or its font would not open; false means that none is ready, though some may still
// wait for a font being warmed.
bool FontLibrary::drawNextText()
{
    for (auto it = textsToDraw_.begin(); it != textsToDraw_.end(); ++it) {
        // A font being warmed is the warmer's: its texts wait for it.
        if (preloading_.count(FontKey(it->fontFile, it->pixelSize))) continue;
        DrawnTextKey text = std::move(*it);
        // `it` is invalid from here on, so the text was moved out first and both paths below
        // return without going on with the loop.
        textsToDraw_.erase(it);
        // Drawn already (by a label that wanted it first, or listed twice).
        if (DrawnTextCache::instance().find(text)) return true;
        if (TTF_Font* font = open(text.fontFile, text.pixelSize)) keepDrawn(text, drawText(font, text));
        return true;
    }
    return false;
}

bool FontLibrary::warmNext()
{
    std::vector<std::pair<FontKey, OpenFont>> done = warmer_.takeFinished();
    for (auto& [key, opened] : done) {
        bool failed = !opened.font;
        // Copied before `keep`, which erases the entry the sample is in.
        std::string sample = preloading_[key];
        keep(key, std::move(opened));
        // A font file that would not open: labels asking for it draw with the fall-back.
        if (failed) preloadFile(defaultFontFile(), key.second, sample);
    }
    return !done.empty();
}

void FontLibrary::forgetPreloads()
{
    // Only the keys the warmer hands back are unmarked; the others keep their mark until `keep`
    // receives their font.
    for (const FontKey& key : warmer_.dropQueued()) preloading_.erase(key);
    textsToDraw_.clear();
}

void FontLibrary::finishPreloads()
{
    // `warmNext` may post a fall-back for a font that failed, so the wait is repeated until a
    // round brings nothing. The texts come last because those of a font still marked would be
    // skipped.
    do warmer_.waitUntilIdle();
    while (warmNext());
    while (drawNextText()) {}
}

}  // namespace engine
