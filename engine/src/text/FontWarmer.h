#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <SDL_ttf.h>

#include "text/TextDrawing.h"

namespace engine {

/// A font file at a pixel size.
using FontKey = std::pair<std::string, int>;

/// A font opened from its file's bytes, which it reads as it draws: they live while it does.
struct OpenFont {
    TTF_Font* font = nullptr;  // null when the file could not be opened
    std::shared_ptr<const std::string> bytes;
    std::string error;                                       // why not, when `font` is null
    std::vector<std::pair<DrawnTextKey, TextPixels>> texts;  // drawn with it as it was warmed
};

/// Opens fonts and draws their first characters, and the texts listed with them, on a thread of
/// its own (started with the first job), so that the game's thread finds a new font size ready
/// instead of paying for it in a frame: opening a font and shaping text with it the first time
/// cost the better part of a millisecond. Both threads share the TrueType library, so every
/// opening of a font goes through `open`, which serialises them; a font is used by one thread
/// at a time, the worker's until it is taken.
class FontWarmer {
public:
    FontWarmer() = default;
    /// Drops the jobs not started, waits for the one running and closes the fonts not taken.
    ~FontWarmer();
    FontWarmer(const FontWarmer&) = delete;
    FontWarmer& operator=(const FontWarmer&) = delete;

    /// Opens `key`'s file at its size from `bytes`, or from the file read through the engine's
    /// file layer when null, holding the lock that every opening of a font takes. The result's
    /// `error` says why not ("cannot read font ..." or "cannot open font ...").
    static OpenFont open(const FontKey& key, std::shared_ptr<const std::string> bytes);

    /// Queues opening `key`'s file at its size, from `bytes` (or the file read anew when null),
    /// then drawing each character of `sample` (UTF-8) once with it: what stays is the font's
    /// own cache of shaped and rendered glyphs. A key already queued, running or finished is
    /// not queued again.
    void post(const FontKey& key, std::shared_ptr<const std::string> bytes, std::string sample);
    /// Has `texts` drawn with `key`'s font after its sample, when its job is still queued (they
    /// are moved from); false, and `texts` left as they were, when it is not (running, finished
    /// or never posted): draw them yourself.
    bool addTexts(const FontKey& key, std::vector<DrawnTextKey>& texts);
    /// For a font wanted now: a finished one is taken, one being warmed is waited for and
    /// taken, one still queued leaves the queue, its texts to draw added to `textsNotDrawn`.
    /// Nothing (open it yourself) when it was queued or never posted.
    std::optional<OpenFont> take(const FontKey& key, std::vector<DrawnTextKey>& textsNotDrawn);
    /// Every font finished and not taken yet; cheap when there is none (no lock).
    std::vector<std::pair<FontKey, OpenFont>> takeFinished();
    /// Drops the jobs not started; their keys.
    std::vector<FontKey> dropQueued();
    /// Waits until no job is queued or running.
    void waitUntilIdle();

private:
    struct Job {
        FontKey key;
        std::shared_ptr<const std::string> bytes;
        std::string sample;
        std::vector<DrawnTextKey> texts;
    };
    void run();
    static OpenFont warm(const Job& job);

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> queued_;
    std::optional<FontKey> running_;
    std::map<FontKey, OpenFont> finished_;
    std::atomic<bool> anyFinished_{false};
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace engine
