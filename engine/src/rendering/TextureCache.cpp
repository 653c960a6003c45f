#include "engine/TextureCache.h"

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
        if (std::optional<PictureDecoder::Result> done = decoder_->claim(path)) {
            if (!done->error.empty()) {
                log("Texture: cannot load picture \"%s\" (%s)", file.c_str(), done->error.c_str());
                return {};
            }
            Ref<Texture2D> texture = Texture2D::createWithDecodedFile(path, std::move(done->image));
            if (!texture) return {};
            texture->setFile(file);
            textures_[path] = texture;
            return texture;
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
    for (const std::string& file : files) {
        if (file.empty()) continue;
        // Paths are made here: the file layer belongs to the main thread.
        std::string path = FileUtils::instance().fullPathForFilename(file);
        if (textures_.count(path) || preloading_.count(path)) continue;
        if (!decoder_) decoder_ = std::make_unique<PictureDecoder>();
        preloading_.emplace(path, file);
        decoder_->queue(std::move(path));
    }
}

void TextureCache::adopt(std::string path, Image premultiplied, std::string error)
{
    auto asked = preloading_.find(path);
    if (asked == preloading_.end()) return;  // taken by addImage meanwhile, or forgotten
    std::string file = std::move(asked->second);
    preloading_.erase(asked);
    if (!error.empty()) {
        log("Texture: cannot preload picture \"%s\" (%s)", file.c_str(), error.c_str());
        return;
    }
    Ref<Texture2D> texture = Texture2D::createWithDecodedFile(path, std::move(premultiplied));
    if (!texture) return;
    texture->setFile(file);
    textures_[path] = texture;
    if (Director::instance().renderer().drawsPixels()) uploads_.push_back(texture);
}

void TextureCache::updatePreloads()
{
    if (decoder_)
        for (PictureDecoder::Result& done : decoder_->takeFinished())
            adopt(std::move(done.path), std::move(done.image), std::move(done.error));
    // Drawn meanwhile, a texture was uploaded then; uploadTexture passes over it.
    Renderer& renderer = Director::instance().renderer();
    std::size_t bytes = 0;
    while (!uploads_.empty()) {
        Texture2D& next = *uploads_.front();
        std::size_t size = static_cast<std::size_t>(next.pixelsWide()) * next.pixelsHigh() * 4;
        if (bytes > 0 && bytes + size > uploadBytesPerFrame) break;
        renderer.uploadTexture(next);
        bytes += size;
        uploads_.pop_front();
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
    decoder_.reset();
    preloading_.clear();
    loadsOnCallingThread_ = 0;
    removeAllTextures();
}

}  // namespace engine
