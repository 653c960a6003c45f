#include "engine/TextureCache.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Services.h"

namespace engine {

TextureCache& TextureCache::instance() { return Services::current().textures(); }

Ref<Texture2D> TextureCache::addImage(const std::string& file)
{
    if (file.empty()) return {};
    std::string path = FileUtils::instance().fullPathForFilename(file);
    if (auto it = textures_.find(path); it != textures_.end()) return it->second;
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

void TextureCache::removeUnusedTextures()
{
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second->referenceCount() == 1)
            it = textures_.erase(it);
        else
            ++it;
    }
}

void TextureCache::removeAllTextures() { textures_.clear(); }

void TextureCache::reloadAllTextures()
{
    for (auto& [path, texture] : textures_)
        if (!texture->reloadPixels()) log("Texture: cannot reload picture \"%s\"", path.c_str());
}

}  // namespace engine
