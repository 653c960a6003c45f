#pragma once

#include <map>
#include <string>

#include "engine/Texture2D.h"

namespace engine {

/// Shares one texture per picture file.
class TextureCache {
public:
    static TextureCache& instance();
    /// The texture of `file` (a path relative to the resource folder, or absolute); loads it on
    /// first use. Empty Ref, and one log line naming the file, when it cannot be loaded.
    Ref<Texture2D> addImage(const std::string& file);
    /// Forgets every texture nobody else holds.
    void removeUnusedTextures();
    void removeAllTextures();
    /// After the GPU lost its context: re-reads every cached texture's pixels for upload.
    void reloadAllTextures();
    std::size_t size() const { return textures_.size(); }

private:
    std::map<std::string, Ref<Texture2D>> textures_;
};

}  // namespace engine
