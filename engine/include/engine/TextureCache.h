#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Texture2D.h"

namespace engine {

class PictureDecoder;
struct DecodedPicture;

/// Shares one texture per picture file. Main thread only; the preloads decode on a worker thread
/// of the cache's own.
class TextureCache {
public:
    /// Preloaded pixels given to the GPU on this thread in one frame at most (at least one
    /// row), when the worker cannot upload them itself: about a millisecond's copying on a
    /// phone, the sixth of a 1366 x 768 background.
    static constexpr std::size_t uploadBytesPerFrame = std::size_t{1} << 20;

    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    static TextureCache& instance();
    /// The texture of `file` (a path relative to the resource folder, or absolute); loads it on
    /// first use. Empty Ref, and one log line naming the file, when it cannot be loaded. A file
    /// being preloaded is not read again: its decoded pixels are taken (waiting for the worker
    /// while it decodes that very file), or, not yet started, it is loaded here.
    Ref<Texture2D> addImage(const std::string& file);
    /// Starts decoding `files` (named as for addImage) on the worker thread, in order, so that a
    /// screen about to be shown finds its pictures ready; files already cached or on their way
    /// are skipped. Decoded pictures join the cache at the start of later frames
    /// (`updatePreloads`). With a renderer that has a texture uploader the worker has given them
    /// to the GPU already; another renderer that draws gets their pixels there, at most
    /// `uploadBytesPerFrame` a frame. A file that cannot be loaded is logged then and left out.
    void preloadAsync(const std::vector<std::string>& files);
    /// Takes the pictures the worker finished into the cache and uploads some of them. The
    /// director calls it at the start of every frame.
    void updatePreloads();
    /// Waits for the worker to decode every queued file, then takes them all in (tests, or a
    /// loading screen that would rather wait than draw).
    void finishPreloads();
    /// On: every frame first waits for the worker to finish what it was given, so that the same
    /// input gives the same frames on any machine (headless automation runs). Off by default
    /// and after reset: a device never waits.
    void setWaitForPreloadsEachFrame(bool on) { waitEachFrame_ = on; }
    /// Files preloadAsync was given that are not yet in the cache.
    std::size_t pendingPreloads() const { return preloading_.size(); }
    /// Pictures decoded on the calling thread by addImage since the cache was made or reset.
    std::size_t loadsOnCallingThread() const { return loadsOnCallingThread_; }

    /// Forgets every texture nobody else holds.
    void removeUnusedTextures();
    void removeAllTextures();
    /// After the GPU lost its context: re-reads every cached texture's pixels for upload.
    void reloadAllTextures();
    /// Stops and joins the worker, forgets the preloads and every texture (Services::reset).
    void reset();
    std::size_t size() const { return textures_.size(); }

private:
    void adopt(DecodedPicture& done);
    /// Deletes the texture the worker made of `done`, if it made one.
    void discardUpload(const DecodedPicture& done);
    /// A texture of the picture the worker finished (asked for as `file`), holding what the
    /// worker uploaded or else its pixels, kept in the cache under its full path.
    Ref<Texture2D> keepDecoded(const std::string& file, DecodedPicture& done);

    // Hashed: the full paths share the resource folder's long prefix, which an ordered map
    // compared again at every step of every lookup (a screen's build looks up each picture).
    std::unordered_map<std::string, Ref<Texture2D>> textures_;
    // Full path -> the file name it was asked for, while the worker has it.
    std::unordered_map<std::string, std::string> preloading_;
    // Preloaded textures whose pixels the renderer has not taken yet, oldest first.
    std::deque<Ref<Texture2D>> uploads_;
    std::size_t loadsOnCallingThread_ = 0;
    bool waitEachFrame_ = false;
    // Made by the first preload; its thread lives until reset.
    std::unique_ptr<PictureDecoder> decoder_;
};

}  // namespace engine
