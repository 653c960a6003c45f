#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/Image.h"

namespace engine {

/// One worker thread that reads and decodes picture files in the order they are queued, so that
/// the main thread only takes finished pixels, and frees the pixels the main thread is done
/// with. The worker touches no engine object: it gets a full path and hands back an Image
/// (premultiplied) or the reason it failed. Everything it shares with the main thread is below
/// the mutex; the destructor stops and joins it (a decode under way finishes first).
class PictureDecoder {
public:
    struct Result {
        std::string path;
        /// Premultiplied by alpha; empty when the file could not be loaded.
        Image image;
        std::string error;
    };

    PictureDecoder();
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    /// Queues the files at full paths `paths`, in order, under one lock and with one wake-up.
    void queue(std::vector<std::string> paths);
    /// Every decode finished since the last take, in order; waits for the lock only.
    std::vector<Result> takeFinished();
    /// The picture at `path` now: its finished result, or, while it is being decoded, the result
    /// once it is done (waits). Nothing when it had not been started (it is taken out of the
    /// queue, for the caller to load itself) or was never queued.
    std::optional<Result> claim(const std::string& path);
    /// Frees `pixels` on the worker thread: giving a large buffer back to the system takes a
    /// millisecond or more, which the main thread's frame would feel.
    void release(Image pixels);
    /// Waits until every queued file is decoded.
    void waitUntilIdle();

private:
    void run();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::string> queued_;
    std::string decoding_;  // the path under way, empty when idle
    std::vector<Result> finished_;
    std::vector<Image> released_;
    bool stopping_ = false;
    std::thread thread_;  // last: starts once the members above exist
};

}  // namespace engine
