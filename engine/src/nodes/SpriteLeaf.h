#pragma once

// The sprite's drawing, inline: the walk over the tree (Node.cpp) draws plain sprites through
// these without a virtual call, and Sprite.cpp builds its own drawing from them.

#include <bit>
#include <cstdint>
#include <utility>

#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

namespace engine {

inline const Sprite::TexCoords& Sprite::texCoords() const
{
    // Every change of the texture goes through setTextureRect, which marks them stale.
    if (texCoordsValid_) [[likely]]
        return texCoords_;
    return refreshTexCoords();
}

inline void Sprite::writeQuadInline(Quad& q, const VisitState& state) const
{
    const AffineTransform& t = state.parentToWorld;
    const float w = contentSize().width, h = contentSize().height;
    // The corners are t applied to (0, 0), (w, 0), (0, h) and (w, h), written out: the terms
    // multiplied by zero drop (exact for finite values), the rest add in the same order.
    const float ax = t.a * w, bx = t.b * w, cy = t.c * h, dy = t.d * h;

    const TexCoords& tc = texCoords();
    const float u0 = tc.u0, v0 = tc.v0, u1 = tc.u1, v1 = tc.v1;

    Color4B c{255, 255, 255, 255};
    if (!state.untinted()) [[unlikely]] {
        c.a = state.opacity;
        // Premultiplied pictures take the opacity into their colour too.
        unsigned scale = (texture_ && texture_->hasPremultipliedAlpha()) ? state.opacity : 255;
        c.r = static_cast<uint8_t>(unsigned(state.color.r) * scale / 255);
        c.g = static_cast<uint8_t>(unsigned(state.color.g) * scale / 255);
        c.b = static_cast<uint8_t>(unsigned(state.color.b) * scale / 255);
    }

    // Built in a local and stored whole: stores into the batch could otherwise alias the reads
    // of the transform and the coordinates, and each of them would be read again.
    const float tx = t.tx, ty = t.ty;
    Quad local;
    local.bottomLeft = {tx, ty, u0, v1, c};
    local.bottomRight = {ax + tx, bx + ty, u1, v1, c};
    local.topLeft = {cy + tx, dy + ty, u0, v0, c};
    local.topRight = {ax + cy + tx, bx + dy + ty, u1, v0, c};
    q = local;
}

inline void Sprite::drawQuad(Renderer& renderer, const VisitState& state) const
{
    if (!texture_ || state.opacity == 0) return;
    writeQuadInline(*renderer.appendQuads(texture_.get(), blendFunc_, ShaderKind::TexturedColor, 1), state);
}

inline void Sprite::visitAsLeaf(Renderer& renderer, const VisitState& parent)
{
    if (!isVisible()) return;
    VisitState own;
    ownVisitState(parent, own);
    drawQuad(renderer, own);
}

inline void Sprite::prefetchForDrawing(const Node* node)
{
    // Sprite is not standard-layout, but it has no virtual base: the offsets are fixed.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
    constexpr std::size_t first = offsetof(Sprite, position_);
    constexpr std::size_t last = offsetof(Sprite, texCoords_) + sizeof(TexCoords) - 1;
#pragma GCC diagnostic pop
    static_assert(first % 64 == 0 && last - first < 64, "a sprite's drawing fields fill one cache line");
    __builtin_prefetch(reinterpret_cast<const char*>(node) + first);
}

inline std::size_t Sprite::drawPlainRun(const Ref<Node>* list, std::size_t i, std::size_t end, Renderer& renderer,
                                        const VisitState& parent)
{
    const AffineTransform& p = parent.parentToWorld;
    if (p.b == 0 && p.c == 0) [[likely]]
        return drawPlainRunUnder<true>(list, i, end, renderer, parent);
    return drawPlainRunUnder<false>(list, i, end, renderer, parent);
}

template <bool axisAligned>
inline std::size_t Sprite::drawPlainRunUnder(const Ref<Node>* list, std::size_t i, std::size_t end, Renderer& renderer,
                                             const VisitState& parent)
{
    // Each child is an object of its own: ask for the ones a little ahead while this one is drawn.
    constexpr std::size_t prefetchAhead = 16;
    const AffineTransform p = parent.parentToWorld;
    const Texture2D* runTexture = nullptr;
    uint64_t runBlend = 0;
    Quad* out = nullptr;
    for (; i < end; ++i) {
        if (i + prefetchAhead < end) prefetchForDrawing(list[i + prefetchAhead].get());
        Node& node = *list[i];
        if (!node.isPlainLeaf()) break;
        Sprite& s = static_cast<Sprite&>(node);
        if (!s.visible_) continue;
        const Texture2D* texture = s.texture_.get();
        if (!texture) continue;
        if (s.turnsOrLeans_ || s.tinted_) [[unlikely]] {
            // The general path, between two runs.
            if (out) renderer.commitQuads(out);
            out = nullptr;
            runTexture = nullptr;
            s.visitAsLeaf(renderer, parent);
            continue;
        }
        // Both halves of the blend function compared at once. The usual one comes from the
        // flag on the drawing fields' line: the function itself lies on the next line.
        const BlendFunc blendFunc = s.customBlend_ ? s.blendFunc_ : BlendFunc::premultiplied();
        const uint64_t blend = std::bit_cast<uint64_t>(blendFunc);
        if (texture != runTexture || blend != runBlend || !out) {
            if (out) renderer.commitQuads(out);
            out = renderer.reserveQuads(texture, blendFunc, ShaderKind::TexturedColor, end - i);
            runTexture = texture;
            runBlend = blend;
        }
        // ownVisitState and writeQuadInline for a sprite that neither turns, leans nor tints
        // under an untinted parent: the same products in the same order.
        const float ax0 = s.anchorPoint_.x * s.contentSize_.width, ay0 = s.anchorPoint_.y * s.contentSize_.height;
        float x = s.position_.x, y = s.position_.y;
        if (s.ignoreAnchorPointForPosition_) {
            x += ax0;
            y += ay0;
        }
        const float lx = x - s.scaleX_ * ax0, ly = y - s.scaleY_ * ay0;
        const float w = s.contentSize_.width, h = s.contentSize_.height;
        const TexCoords& tc = s.texCoords();
        const float u0 = tc.u0, v0 = tc.v0, u1 = tc.u1, v1 = tc.v1;
        // Everything is read by now, so the stores alias nothing still to be read.
        const Color4B white{255, 255, 255, 255};
        if constexpr (axisAligned) {
            // Under a parent that neither turns nor leans the terms with its zero b and c drop:
            // the same sums with fewer products (the same values, but for a last bit where a
            // product fuses into its sum).
            const float tx = p.a * lx + p.tx, ty = p.d * ly + p.ty;
            const float ax = (p.a * s.scaleX_) * w, dy = (p.d * s.scaleY_) * h;
            out->bottomLeft = {tx, ty, u0, v1, white};
            out->bottomRight = {ax + tx, ty, u1, v1, white};
            out->topLeft = {tx, dy + ty, u0, v0, white};
            out->topRight = {ax + tx, dy + ty, u1, v0, white};
        } else {
            const float a = p.a * s.scaleX_, b = p.b * s.scaleX_, c = p.c * s.scaleY_, d = p.d * s.scaleY_;
            const float tx = p.a * lx + p.c * ly + p.tx, ty = p.b * lx + p.d * ly + p.ty;
            const float ax = a * w, bx = b * w, cy = c * h, dy = d * h;
            out->bottomLeft = {tx, ty, u0, v1, white};
            out->bottomRight = {ax + tx, bx + ty, u1, v1, white};
            out->topLeft = {cy + tx, dy + ty, u0, v0, white};
            out->topRight = {ax + cy + tx, bx + dy + ty, u1, v0, white};
        }
        ++out;
    }
    if (out) renderer.commitQuads(out);
    return i;
}

}  // namespace engine
