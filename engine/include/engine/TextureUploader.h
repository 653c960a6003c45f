#pragma once

#include <cstdint>

namespace engine {

class Image;

/// Gives pictures to the GPU from a worker thread, through a device context of its own that
/// shares its textures with the renderer's. A renderer that has one hands it out
/// (`Renderer::textureUploader`); the worker uploads, and the main thread then only takes the
/// finished texture's handle (`Renderer::adoptUploadedTexture`), so that making a texture's
/// storage and copying its pixels cost the frame nothing.
class TextureUploader {
public:
    virtual ~TextureUploader() = default;
    /// Any thread, one upload at a time: a texture holding `premultiplied`, complete on the GPU
    /// when this returns, or 0 when it cannot be made (the caller uploads the pixels itself).
    virtual uint32_t upload(const Image& premultiplied) = 0;
};

}  // namespace engine
