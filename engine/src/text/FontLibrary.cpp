#include "text/FontLibrary.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string_view>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "files/FileIo.h"
#include "text/Utf8.h"

namespace engine {

namespace {

constexpr std::size_t maxFontFileBytes = 64u << 20;  // far beyond any font the game ships
constexpr const char* bundledFont = "fonts/LiberationSans-Regular.ttf";
constexpr const char* systemFont = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";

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
    // Keyed by resource folder too: the same name may mean another file in another folder.
    std::string key = files.resourceDirectory() + '\n' + fontName;
    if (auto it = files_.find(key); it != files_.end()) return it->second;

    std::string file;
    if (fontName.empty() || fontName == "Arial") {
        file = defaultFontFile();
    } else if (isFontFileName(fontName)) {
        file = files.fullPathForFilename(fontName);
        // Some paths are written from the folder that holds the resource folder
        // ("Images/CrossPromoX/Vani.ttf" for a resource folder called "Images").
        std::string folderName =
            std::filesystem::path(files.resourceDirectory()).lexically_normal().filename().string();
        if (folderName.empty())
            folderName =
                std::filesystem::path(files.resourceDirectory()).lexically_normal().parent_path().filename().string();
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
    files_[key] = file;
    return file;
}

TTF_Font* FontLibrary::open(const std::string& file, int pixelSize)
{
    if (unopenable_.count(file)) return nullptr;
    auto key = std::make_pair(file, pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    // The font's bytes come through the engine's file layer and stay here while any size of
    // it is open: the TrueType library reads them as it draws.
    auto bytes = fontBytes_.find(file);
    if (bytes == fontBytes_.end()) {
        fileio::ReadResult read = fileio::readWholeFile(file, maxFontFileBytes);
        if (read.status != fileio::ReadStatus::ok) {
            log("Label: cannot read font \"%s\" (%s)", file.c_str(), read.error.c_str());
            unopenable_.insert(file);
            return nullptr;
        }
        bytes = fontBytes_.emplace(file, std::move(read.contents)).first;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->second.data(), static_cast<int>(bytes->second.size()));
    TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
    if (!font) {
        log("Label: cannot open font \"%s\" (%s)", file.c_str(), TTF_GetError());
        unopenable_.insert(file);
        return nullptr;
    }
    fonts_[key] = font;
    return font;
}

TTF_Font* FontLibrary::font(const std::string& fontName, int pixelSize, std::string& file)
{
    file.clear();
    if (!initTried_) {
        initTried_ = true;
        initialised_ = TTF_Init() == 0;
        if (!initialised_) log("Label: the TrueType library did not start (%s); labels show no text", TTF_GetError());
    }
    if (!initialised_) return nullptr;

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
    pending_.push_back({fontName, pixelSize, sample});
}

bool FontLibrary::warmNext()
{
    while (!pending_.empty()) {
        Warming& warming = pending_.front();
        if (!warming.font) {
            std::size_t openBefore = fonts_.size();
            std::string file;
            warming.font = font(warming.fontName, warming.pixelSize, file);
            bool opened = fonts_.size() != openBefore;
            bool failed = !warming.font;
            if (failed || !warmed_.emplace(file, warming.pixelSize, warming.sample).second) {
                // Not to be had, or drawn before: only a font opened or refused now took the frame.
                pending_.pop_front();
                if (opened || failed) return true;
                continue;
            }
            if (opened) return true;
        }
        if (warming.next >= warming.sample.size()) {
            pending_.pop_front();
            continue;
        }
        // One character a frame; the drawing itself is thrown away, what stays is the font's own
        // cache of shaped and rendered glyphs.
        char32_t codePoint = 0;
        std::string_view rest = std::string_view(warming.sample).substr(warming.next);
        std::size_t length = std::max<std::size_t>(1, utf8::sequenceLength(rest, codePoint));
        std::string character(rest.substr(0, length));
        warming.next += length;
        if (SDL_Surface* drawn = TTF_RenderUTF8_Blended(warming.font, character.c_str(), SDL_Color{255, 255, 255, 255}))
            SDL_FreeSurface(drawn);
        if (warming.next >= warming.sample.size()) pending_.pop_front();
        return true;
    }
    return false;
}

}  // namespace engine
