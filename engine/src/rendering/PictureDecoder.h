#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/Image.h"
#include "engine/TextureUploader.h"

namespace engine {

/// A picture the worker finished: its pixels, or its texture, or why it failed.
struct DecodedPicture {
    std::string path;
    /// Premultiplied by alpha; empty when the file could not be loaded, or when it went to
    /// the GPU (`handle`).
    Image image;
    std::string error;
    /// The texture `uploadedBy` made of it, 0 when none did; its size in pixels then.
    uint32_t handle = 0;
    int width = 0;
    int height = 0;
    std::shared_ptr<TextureUploader> uploadedBy;
};

/// One worker thread that reads and decodes picture files in the order they are queued, so that
/// the main thread only takes finished pixels, and frees the pixels the main thread is done
/// with. Given an uploader, it also gives each decoded picture to the GPU and hands back the
/// texture's handle instead of the pixels. The worker touches no engine object: it gets a full
/// path and hands back an Image (premultiplied) or a handle, or the reason it failed.
/// Everything it shares with the main thread is below the mutex; the destructor stops and
/// joins it (a decode under way finishes first).
class PictureDecoder {
public:
    PictureDecoder();
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    /// Queues the files at full paths `paths`, in order, under one lock and with one wake-up.
    /// Pictures decoded from now on go to the GPU through `uploader` when it is given.
    void queue(std::vector<std::string> paths, std::shared_ptr<TextureUploader> uploader = nullptr);
    /// Every decode finished since the last take, in order; waits for the lock only.
    std::vector<DecodedPicture> takeFinished();
    /// The picture at `path` now: its finished result, or, while it is being decoded, the result
    /// once it is done (waits). Nothing when it had not been started (it is taken out of the
    /// queue, for the caller to load itself) or was never queued.
    std::optional<DecodedPicture> claim(const std::string& path);
    /// Frees `pixels` on the worker thread: giving a large buffer back to the system takes a
    /// millisecond or more, which the main thread's frame would feel.
    void release(Image pixels);
    /// Waits until every queued file is decoded.
    void waitUntilIdle();
    /// Ends the worker once the decode under way is done; what is queued is dropped, what is
    /// finished can still be taken. The destructor stops it too.
    void stop();

private:
    void run();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::string> queued_;
    std::string decoding_;  // the path under way, empty when idle
    std::vector<DecodedPicture> finished_;
    std::vector<Image> released_;
    std::shared_ptr<TextureUploader> uploader_;
    bool stopping_ = false;
    std::thread thread_;  // last: starts once the members above exist
};

}  // namespace engine
