/*
 * Feeds one worker thread from a queue of paths and collects its results. A path moves from
 * queued_ to decoding_ to finished_, each step under the mutex, and claim() depends on that to
 * tell where a picture is. The worker, claim() and waitUntilIdle() wait on the same condition
 * variable for different things, so every change notifies all of them.
 */
#include "rendering/PictureDecoder.h"

#include <algorithm>

namespace engine {

PictureDecoder::PictureDecoder() : thread_([this] { run(); }) {}

PictureDecoder::~PictureDecoder() { stop(); }

// A second call finds the thread already joined and returns, so the destructor may follow an
// explicit stop().
void PictureDecoder::stop()
{
    if (!thread_.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the lock so that the worker cannot miss it between testing its condition and
        // falling asleep.
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void PictureDecoder::queue(std::vector<std::string> paths, std::shared_ptr<TextureUploader> uploader)
{
    if (paths.empty()) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Replaces the previous uploader, also for paths already waiting; a call without one turns
        // uploading off for them too.
        uploader_ = std::move(uploader);
        for (std::string& path : paths) queued_.push_back(std::move(path));
    }
    changed_.notify_all();
}

void PictureDecoder::release(Image pixels)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        released_.push_back(std::move(pixels));
    }
    changed_.notify_all();
}

std::vector<DecodedPicture> PictureDecoder::takeFinished()
{
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<DecodedPicture> taken;
    taken.swap(finished_);
    return taken;
}

std::optional<DecodedPicture> PictureDecoder::claim(const std::string& path)
{
    std::unique_lock<std::mutex> lock(mutex_);
    if (auto queued = std::find(queued_.begin(), queued_.end(), path); queued != queued_.end()) {
        queued_.erase(queued);
        return std::nullopt;
    }
    // Decoding it now takes less time than starting again on this thread.
    changed_.wait(lock, [&] { return decoding_ != path; });
    // The worker clears decoding_ and adds the result under one lock, so once the wait is over the
    // result is already here.
    auto done =
        std::find_if(finished_.begin(), finished_.end(), [&](const DecodedPicture& r) { return r.path == path; });
    if (done == finished_.end()) return std::nullopt;
    DecodedPicture result = std::move(*done);
    finished_.erase(done);
    return result;
}

void PictureDecoder::waitUntilIdle()
{
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return queued_.empty() && decoding_.empty(); });
}

void PictureDecoder::run()
{
    for (;;) {
        DecodedPicture result;
        // Declared outside the locked block so that the images are destroyed after the mutex is
        // released.
        std::vector<Image> released;
        std::shared_ptr<TextureUploader> uploader;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            changed_.wait(lock, [&] { return stopping_ || !queued_.empty() || !released_.empty(); });
            if (stopping_) return;
            released.swap(released_);
            if (queued_.empty()) continue;  // only pixels to free, outside the lock
            result.path = std::move(queued_.front());
            queued_.pop_front();
            decoding_ = result.path;
            uploader = uploader_;
        }
        if (result.image.loadFile(result.path))
            result.image.premultiplyAlpha();
        else
            result.error = result.image.error();
        // When the upload returns 0, the result keeps its pixels and a handle of 0.
        if (uploader && result.error.empty()) {
            if (uint32_t handle = uploader->upload(result.image)) {
                result.handle = handle;
                // The size has to be read before the image is emptied below.
                result.width = result.image.width();
                result.height = result.image.height();
                result.uploadedBy = std::move(uploader);
                result.image = Image();  // freed here, off the main thread
            }
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            decoding_.clear();
            finished_.push_back(std::move(result));
        }
        changed_.notify_all();
    }
}

}  // namespace engine
