/*
 * Gathers quads into batches and passes each batch to the device functions, counting draw calls
 * and quads on the way. A batch is written either into room from openDeviceBatch() or into the
 * array pending_, and batchInDevice_ says which. Changing the scissor or the target, or clearing,
 * flushes first, because quads already gathered belong to the state they were added under.
 * beginFrame() and endFrame() enclose each frame.
 */
#include "engine/Renderer.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/Texture2D.h"

namespace engine {

Renderer::Renderer() = default;

Renderer::~Renderer() = default;

void Renderer::beginFrame(Size windowPoints, Size surfacePixels, Color4F)
{
    // Quads left over from an unfinished frame are discarded, not drawn.
    dropBatch();
    targets_.clear();  // a target left pushed by the last frame does not leak into this one
    drawCalls_ = 0;
    quadsThisFrame_ = 0;
    windowPoints_ = windowPoints;
    surfacePixels_ = surfacePixels;
    scissors_.clear();
}

void Renderer::drawQuads(const Texture2D* texture, BlendFunc blend, ShaderKind shader, const Quad* quads,
                         std::size_t count)
{
    if (count == 0) return;
    std::copy(quads, quads + count, appendQuads(texture, blend, shader, count));
}

void Renderer::useOwnArray(std::size_t quads)
{
    // At least doubles when it grows: from 256, a need of 300 gives 512 and a need of 600 gives
    // 600.
    if (quads > pending_.size()) pending_.resize(std::max({quads, 2 * pending_.size(), std::size_t{256}}));
    // Taken again on every call, since a resize may have moved the array.
    batch_ = pending_.data();
    batchCapacity_ = pending_.size();
    batchInDevice_ = false;
}

void Renderer::startBatch(const Texture2D* texture, BlendFunc blend, ShaderKind shader, std::size_t count)
{
    // The previous batch has to go out before the lines below overwrite its texture, blend and
    // shader.
    flush();
    pendingTexture_ = const_cast<Texture2D*>(texture);
    pendingBlend_ = blend;
    pendingShader_ = shader;
    pendingCount_ = 0;
    batchPartDrawn_ = false;
    batchOpen_ = true;
    std::size_t capacity = 0;
    if (Quad* room = openDeviceBatch(count, capacity); room && capacity >= count) {
        batch_ = room;
        batchCapacity_ = capacity;
        batchInDevice_ = true;
    } else {
        // Room for fewer than `count` quads is handed back, not filled in part, because the caller
        // writes them as one run.
        if (room) abandonDeviceBatch();
        useOwnArray(count);
    }
}

void Renderer::growBatch(std::size_t count)
{
    if (!batchInDevice_) {
        // Grows the own array; what is written so far moves with it.
        useOwnArray(pendingCount_ + count);
        return;
    }
    // Device room is written only: what is in it goes out now and the batch goes on in new room.
    uploadPendingTexture();
    std::size_t capacity = 0;
    Quad* room = continueDeviceBatch(pendingTexture_.get(), pendingBlend_, pendingShader_, batch_, pendingCount_, count,
                                     capacity);
    // These quads count now, but the draw call waits for flush(): a batch sent as 400 and then 600
    // quads adds 1000 quads and one draw call.
    quadsThisFrame_ += pendingCount_;
    batchPartDrawn_ = batchPartDrawn_ || pendingCount_ > 0;
    pendingCount_ = 0;
    if (room && capacity >= count) {
        batch_ = room;
        batchCapacity_ = capacity;
    } else {
        // The earlier quads are already handed over, so the batch can go on in the own array from
        // index 0.
        if (room) abandonDeviceBatch();
        useOwnArray(count);
    }
}

void Renderer::uploadPendingTexture()
{
    if (pendingTexture_ && !pendingTexture_->isUploaded()) uploadTexture(*pendingTexture_);
}

void Renderer::dropBatch()
{
    if (batchOpen_ && batchInDevice_) abandonDeviceBatch();
    batchOpen_ = false;
    batchInDevice_ = false;
    pendingCount_ = 0;
    pendingTexture_.reset();
}

void Renderer::flush()
{
    if (!batchOpen_) return;
    // Either nothing was added, or growBatch() has already passed on all of it; only the second
    // counts as a draw call.
    if (pendingCount_ == 0) {
        if (batchPartDrawn_) ++drawCalls_;
        dropBatch();
        return;
    }
    uploadPendingTexture();
    drawBatch(pendingTexture_.get(), pendingBlend_, pendingShader_, batch_, pendingCount_);
    ++drawCalls_;
    quadsThisFrame_ += pendingCount_;
    pendingCount_ = 0;
    batchOpen_ = false;
    batchInDevice_ = false;
    pendingTexture_.reset();
}

void Renderer::endFrame()
{
    assert(scissors_.empty() && "a pushScissor without its popScissor in this frame");
    flush();
    // Copied after the flush so that the last batch is included.
    drawCallsLastFrame_ = drawCalls_;
}

void Renderer::pushScissor(Rect windowRect)
{
    flush();
    // A nested scissor can only narrow the outer one. With an outer x range of 0 to 100 and an
    // inner one of 150 to 200, the width would be -50 and becomes 0. The clipped rectangle is
    // stored, so comparing with the top entry is enough at any depth.
    if (!scissors_.empty()) {
        const Rect& outer = scissors_.back();
        float minX = std::max(outer.minX(), windowRect.minX()), minY = std::max(outer.minY(), windowRect.minY());
        float maxX = std::min(outer.maxX(), windowRect.maxX()), maxY = std::min(outer.maxY(), windowRect.maxY());
        windowRect = Rect(minX, minY, std::max(0.0f, maxX - minX), std::max(0.0f, maxY - minY));
    }
    scissors_.push_back(windowRect);
    applyScissor(&scissors_.back());
}

void Renderer::popScissor()
{
    assert(!scissors_.empty() && "popScissor without a pushScissor");
    if (scissors_.empty()) return;
    flush();
    scissors_.pop_back();
    // Null tells the device that no scissor is left.
    applyScissor(scissors_.empty() ? nullptr : &scissors_.back());
}

// Only the target's address is kept, and popRenderTarget() reads it again to rebind an outer
// target, so the texture must live until its own pop.
void Renderer::pushRenderTarget(Texture2D& target, Size targetPoints)
{
    flush();
    targets_.push_back({&target, targetPoints});
    bindTarget(&target, targetPoints,
               Size(static_cast<float>(target.pixelsWide()), static_cast<float>(target.pixelsHigh())));
}

void Renderer::popRenderTarget()
{
    assert(!targets_.empty() && "popRenderTarget without a matching pushRenderTarget");
    if (targets_.empty()) return;
    flush();
    targets_.pop_back();
    if (targets_.empty()) {
        bindTarget(nullptr, windowPoints_, surfacePixels_);
    } else {
        Target& top = targets_.back();
        bindTarget(top.texture, top.points,
                   Size(static_cast<float>(top.texture->pixelsWide()), static_cast<float>(top.texture->pixelsHigh())));
    }
}

// Fits the surface into the drawable, centred and with its proportions kept. A surface of 800 x
// 600 in a drawable of 1920 x 1080 scales by 1.8, the smaller of 2.4 and 1.8, to 1440 x 1080 at x
// 240, y 0.
Rect Renderer::frameViewport() const
{
    Size drawable = drawableSize();
    Size surface = surfacePixels_;
    // Also keeps a surface without a size from causing a division by zero.
    if (surface.width <= 0 || surface.height <= 0 || drawable == surface) return Rect(Vec2(), surface);
    float scale = std::min(drawable.width / surface.width, drawable.height / surface.height);
    float w = std::round(surface.width * scale), h = std::round(surface.height * scale);
    return Rect(std::floor((drawable.width - w) / 2), std::floor((drawable.height - h) / 2), w, h);
}

void Renderer::clearTarget(Color4F color)
{
    // Otherwise quads added before the clear would be drawn after it and stay visible.
    flush();
    clearBoundTarget(color);
}

}  // namespace engine
