#include "engine/TextureCache.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Services.h"
#include "rendering/PictureDecoder.h"

namespace engine {

TextureCache& TextureCache::instance() { return Services::current().textures(); }

TextureCache::TextureCache() = default;

TextureCache::~TextureCache() { reset(); }

Ref<Texture2D> TextureCache::addImage(const std::string& file)
{
    if (file.empty()) return {};
    std::string path = FileUtils::instance().fullPathForFilename(file);
    if (auto it = textures_.find(path); it != textures_.end()) return it->second;
    if (decoder_ && preloading_.erase(path) > 0) {
        if (std::optional<DecodedPicture> done = decoder_->claim(path)) {
            if (!done->error.empty()) {
                log("Texture: cannot load picture \"%s\" (%s)", file.c_str(), done->error.c_str());
                return {};
            }
            return keepDecoded(file, *done);
        }
    }
    ++loadsOnCallingThread_;
    std::string error;
    Ref<Texture2D> texture = Texture2D::createWithFile(path, &error);
    if (!texture) {
        log("Texture: cannot load picture \"%s\" (%s)", file.c_str(), error.c_str());
        return {};
    }
    texture->setFile(file);
    textures_[path] = texture;
    return texture;
}

void TextureCache::preloadAsync(const std::vector<std::string>& files)
{
    // Queued together: one lock and one wake-up of the worker for the list, not one each, with
    // the woken worker taking the lock between them.
    std::vector<std::string> paths;
    for (const std::string& file : files) {
        if (file.empty()) continue;
        // Paths are made here: the file layer belongs to the main thread.
        std::string path = FileUtils::instance().fullPathForFilename(file);
        if (textures_.count(path) || preloading_.count(path)) continue;
        preloading_.emplace(path, file);
        paths.push_back(std::move(path));
    }
    if (paths.empty()) return;
    if (!decoder_) decoder_ = std::make_unique<PictureDecoder>();
    // A renderer whose worker can upload has the pictures go to the GPU there too.
    decoder_->queue(std::move(paths), Director::instance().renderer().textureUploader());
}

void TextureCache::adopt(DecodedPicture& done)
{
    auto asked = preloading_.find(done.path);
    if (asked == preloading_.end()) {  // taken by addImage meanwhile, or forgotten
        discardUpload(done);
        return;
    }
    std::string file = std::move(asked->second);
    preloading_.erase(asked);
    if (!done.error.empty()) {
        log("Texture: cannot preload picture \"%s\" (%s)", file.c_str(), done.error.c_str());
        return;
    }
    Ref<Texture2D> texture = keepDecoded(file, done);
    if (texture && !texture->isUploaded() && Director::instance().renderer().drawsPixels()) uploads_.push_back(texture);
}

void TextureCache::discardUpload(const DecodedPicture& done)
{
    if (done.handle) Director::instance().renderer().discardUploadedTexture(*done.uploadedBy, done.handle);
}

Ref<Texture2D> TextureCache::keepDecoded(const std::string& file, DecodedPicture& done)
{
    const std::string& path = done.path;
    Ref<Texture2D> texture;
    if (done.handle) {
        // On the GPU already: the texture takes the handle, and has no pixels (a file can be
        // read again). A handle from a context lost since is void: the texture then goes up as
        // one without pixels does, its file read again on this thread.
        texture = Texture2D::createForFile(path, done.width, done.height);
        if (texture) Director::instance().renderer().adoptUploadedTexture(*texture, *done.uploadedBy, done.handle);
    } else {
        texture = Texture2D::createWithDecodedFile(path, std::move(done.image));
    }
    if (!texture) return {};
    texture->setFile(file);
    textures_[path] = texture;
    return texture;
}

void TextureCache::updatePreloads()
{
    // Every file given to the worker stays listed in preloading_ until it is taken, so with
    // none listed the worker holds nothing finished and is not asked (no lock a frame).
    if (decoder_ && !preloading_.empty()) {
        if (waitEachFrame_) decoder_->waitUntilIdle();
        for (DecodedPicture& done : decoder_->takeFinished()) adopt(done);
    }
    // A texture drawn meanwhile was uploaded then, and is passed over. A large one goes up a
    // band of rows at a time.
    Renderer& renderer = Director::instance().renderer();
    std::size_t budget = uploadBytesPerFrame;
    while (!uploads_.empty()) {
        Texture2D& next = *uploads_.front();
        std::size_t rowBytes = static_cast<std::size_t>(next.pixelsWide()) * 4;
        if (budget < uploadBytesPerFrame && budget < rowBytes) break;
        int before = next.uploadedRows();
        renderer.uploadTextureRows(next, budget);
        std::size_t sent = static_cast<std::size_t>(next.uploadedRows() - before) * rowBytes;
        budget -= std::min(sent, budget);
        // Done, or not to be uploaded at all (no context, too large): next one. A file can be
        // read again after a context loss, so its pixels go (freed by the worker).
        if (next.isUploaded() || next.uploadedRows() == before) {
            if (next.isUploaded() && next.isFromFile() && decoder_) decoder_->release(std::move(next.pendingPixels()));
            uploads_.pop_front();
        }
    }
}

void TextureCache::finishPreloads()
{
    if (decoder_) decoder_->waitUntilIdle();
    updatePreloads();
}

void TextureCache::removeUnusedTextures()
{
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second->referenceCount() == 1)
            it = textures_.erase(it);
        else
            ++it;
    }
}

void TextureCache::removeAllTextures()
{
    uploads_.clear();
    textures_.clear();
}

void TextureCache::reloadAllTextures()
{
    for (auto& [path, texture] : textures_)
        if (!texture->reloadPixels()) log("Texture: cannot reload picture \"%s\"", path.c_str());
}

void TextureCache::reset()
{
    if (decoder_) {
        // Textures the worker made and nobody took go back to the renderer that shares them.
        decoder_->stop();
        for (DecodedPicture& done : decoder_->takeFinished()) discardUpload(done);
    }
    decoder_.reset();
    preloading_.clear();
    loadsOnCallingThread_ = 0;
    waitEachFrame_ = false;
    removeAllTextures();
}

}  // namespace engine
