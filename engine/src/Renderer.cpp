/*
 * Collects quads into one pending batch and hands it to the backend's drawBatch when the texture,
 * blend or shader changes, or the frame ends. Calls with textures A, A, B thus cost two draw
 * calls.
 */
#include "engine/Renderer.h"

#include "engine/Texture2D.h"

namespace engine {

Renderer::~Renderer() = default;

void Renderer::beginFrame(Size windowPoints, Size surfacePixels, Color4F)
{
    pending_.clear();
    drawCalls_ = 0;
    quadsThisFrame_ = 0;
    windowPoints_ = windowPoints;
    surfacePixels_ = surfacePixels;
}

void Renderer::drawQuads(const Texture2D* texture, BlendFunc blend, ShaderKind shader, const Quad* quads,
                         std::size_t count)
{
    if (count == 0) return;
    bool sameState = !pending_.empty() && texture == pendingTexture_ && blend == pendingBlend_ && shader == pendingShader_;
    if (!sameState) {
        // The old batch must go out before the pending state changes, since flush draws with that
        // state.
        flush();
        pendingTexture_ = texture;
        pendingBlend_ = blend;
        pendingShader_ = shader;
    }
    pending_.insert(pending_.end(), quads, quads + count);
}

void Renderer::flush()
{
    if (pending_.empty()) return;
    if (pendingTexture_ && pendingTexture_->deviceHandle() == 0) uploadTexture(const_cast<Texture2D&>(*pendingTexture_));
    drawBatch(pendingTexture_, pendingBlend_, pendingShader_, pending_.data(), pending_.size());
    ++drawCalls_;
    quadsThisFrame_ += pending_.size();
    pending_.clear();
}

void Renderer::endFrame()
{
    // The last batch has to be drawn first, or its draw call would be absent from the count.
    flush();
    drawCallsLastFrame_ = drawCalls_;
}

}  // namespace engine
