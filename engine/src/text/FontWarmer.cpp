/*
 * Keeps one worker thread that opens fonts, draws their sample characters and listed texts, and
 * parks the results for the game's thread to collect. A job moves from `queued_` to `running_` to
 * `finished_`, each move made under `mutex_`, so a key is in one of them at a time. The slow work
 * in `warm` runs with that mutex released, while `changed_` wakes the worker for new jobs or
 * stopping and wakes waiting callers when a job ends.
 */
#include "text/FontWarmer.h"

#include <algorithm>
#include <string_view>

#include "files/FileIo.h"
#include "text/Utf8.h"

namespace engine {

namespace {

constexpr std::size_t maxFontFileBytes = 64u << 20;  // far beyond any font the game ships

// Opening and closing faces are the TrueType library's calls that two threads may not make at
// once; drawing with two different fonts at once is allowed.
std::mutex& openingMutex()
{
    static std::mutex mutex;
    return mutex;
}

}  // namespace

FontWarmer::~FontWarmer()
{
    {
        std::unique_lock lock(mutex_);
        // Set under the mutex so the worker cannot miss it between testing its wait condition and
        // going to sleep.
        stopping_ = true;
        queued_.clear();
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
    // After the join no worker can touch `finished_`, so `mutex_` is not needed here; closing
    // faces still takes the lock shared by all openings.
    std::lock_guard opening(openingMutex());
    for (auto& [key, opened] : finished_)
        if (opened.font) TTF_CloseFont(opened.font);
}

OpenFont FontWarmer::open(const FontKey& key, std::shared_ptr<const std::string> bytes)
{
    OpenFont opened;
    const std::string& file = key.first;
    if (!bytes) {
        fileio::ReadResult read = fileio::readWholeFile(file, maxFontFileBytes);
        if (read.status != fileio::ReadStatus::ok) {
            opened.error = "cannot read font \"" + file + "\" (" + read.error + ")";
            return opened;
        }
        bytes = std::make_shared<const std::string>(std::move(read.contents));
    }
    // SDL_RWFromConstMem does not copy, so the result holds the bytes from before the font is
    // opened. Moving the shared pointer leaves the string where it is.
    opened.bytes = std::move(bytes);
    // Taken only after the file is read, so a slow read does not hold up an opening on the other
    // thread.
    std::lock_guard opening(openingMutex());
    SDL_RWops* rw = SDL_RWFromConstMem(opened.bytes->data(), static_cast<int>(opened.bytes->size()));
    // The 1 hands `rw` over to SDL_ttf, which closes it even when the opening fails.
    opened.font = rw ? TTF_OpenFontRW(rw, 1, key.second) : nullptr;
    if (!opened.font) opened.error = "cannot open font \"" + file + "\" (" + TTF_GetError() + ")";
    return opened;
}

void FontWarmer::post(const FontKey& key, std::shared_ptr<const std::string> bytes, std::string sample)
{
    {
        std::unique_lock lock(mutex_);
        // An empty `running_` equals no key, so an idle worker never blocks a post.
        if (running_ == key || finished_.count(key) ||
            std::any_of(queued_.begin(), queued_.end(), [&](const Job& job) { return job.key == key; }))
            return;
        queued_.push_back({key, std::move(bytes), std::move(sample), {}});
        if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    }
    changed_.notify_all();
}

bool FontWarmer::addTexts(const FontKey& key, std::vector<DrawnTextKey>& texts)
{
    std::unique_lock lock(mutex_);
    auto queued = std::find_if(queued_.begin(), queued_.end(), [&](const Job& job) { return job.key == key; });
    if (queued == queued_.end()) return false;
    for (DrawnTextKey& text : texts) queued->texts.push_back(std::move(text));
    return true;
}

std::optional<OpenFont> FontWarmer::take(const FontKey& key, std::vector<DrawnTextKey>& textsNotDrawn)
{
    std::unique_lock lock(mutex_);
    auto queued = std::find_if(queued_.begin(), queued_.end(), [&](const Job& job) { return job.key == key; });
    if (queued != queued_.end()) {
        for (DrawnTextKey& text : queued->texts) textsNotDrawn.push_back(std::move(text));
        queued_.erase(queued);
        return std::nullopt;
    }
    // Returns at once when another key, or none, is running; only this key's own job is waited
    // for.
    changed_.wait(lock, [&] { return running_ != key; });
    auto finished = finished_.find(key);
    if (finished == finished_.end()) return std::nullopt;
    OpenFont opened = std::move(finished->second);
    finished_.erase(finished);
    // Worked out anew rather than cleared, since other fonts may still be waiting.
    anyFinished_ = !finished_.empty();
    return opened;
}

std::vector<std::pair<FontKey, OpenFont>> FontWarmer::takeFinished()
{
    std::vector<std::pair<FontKey, OpenFont>> taken;
    // A job that finishes just after this test leaves the flag set, so the next call collects it.
    if (!anyFinished_) return taken;
    std::unique_lock lock(mutex_);
    for (auto& [key, opened] : finished_) taken.emplace_back(key, std::move(opened));
    finished_.clear();
    anyFinished_ = false;
    return taken;
}

std::vector<FontKey> FontWarmer::dropQueued()
{
    std::unique_lock lock(mutex_);
    std::vector<FontKey> dropped;
    for (const Job& job : queued_) dropped.push_back(job.key);
    queued_.clear();
    return dropped;
}

void FontWarmer::waitUntilIdle()
{
    std::unique_lock lock(mutex_);
    // `run` pops a job and sets `running_` in one locked step, so a job in passage is never
    // mistaken for idleness.
    changed_.wait(lock, [this] { return queued_.empty() && !running_; });
}

OpenFont FontWarmer::warm(const Job& job)
{
    OpenFont opened = open(job.key, job.bytes);
    if (!opened.font) return opened;
    // One character at a time, as the glyphs of later text are looked up one by one; the
    // drawings are thrown away.
    std::string_view rest = job.sample;
    while (!rest.empty()) {
        char32_t codePoint = 0;
        // At least one byte is taken, so the loop ends even on a length of 0; the `min` below
        // keeps a sequence cut short from removing more than is left.
        std::size_t length = std::max<std::size_t>(1, utf8::sequenceLength(rest, codePoint));
        std::string character(rest.substr(0, length));
        rest.remove_prefix(std::min(length, rest.size()));
        if (SDL_Surface* drawn = TTF_RenderUTF8_Blended(opened.font, character.c_str(), SDL_Color{255, 255, 255, 255}))
            SDL_FreeSurface(drawn);
    }
    for (const DrawnTextKey& text : job.texts) opened.texts.emplace_back(text, drawText(opened.font, text));
    return opened;
}

void FontWarmer::run()
{
    std::unique_lock lock(mutex_);
    while (true) {
        changed_.wait(lock, [this] { return !queued_.empty() || stopping_; });
        if (stopping_) return;
        Job job = std::move(queued_.front());
        queued_.pop_front();
        // Set before unlocking, so that `post` and `take` see the key while it is in neither
        // container.
        running_ = job.key;
        lock.unlock();
        OpenFont opened = warm(job);
        lock.lock();
        // Stored before `running_` is cleared, under the same lock, so a `take` that wakes finds
        // the font.
        finished_[job.key] = std::move(opened);
        running_.reset();
        anyFinished_ = true;
        changed_.notify_all();
    }
}

}  // namespace engine
