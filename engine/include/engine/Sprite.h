#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/Texture2D.h"

namespace engine {

/// Draws a texture, or a part of one. A sprite whose picture could not be loaded has no
/// texture, a zero size and draws nothing.
class Sprite : public Node {
public:
    /// Sprite of the picture `file` (relative to the resource folder). Always returns a sprite;
    /// a missing or broken picture gives one without texture and one log line.
    static Ref<Sprite> create(const std::string& file);
    static Ref<Sprite> createWithTexture(const Ref<Texture2D>& texture);
    /// Part `rectInPoints` of `texture`.
    static Ref<Sprite> createWithTexture(const Ref<Texture2D>& texture, Rect rectInPoints);
    static Ref<Sprite> create();

    bool initWithTexture(const Ref<Texture2D>& texture, Rect rectInPoints);
    const char* className() const override { return "Sprite"; }
    std::string imagePath() const override { return file_; }

    Texture2D* texture() const { return texture_.get(); }
    /// Replaces the picture; the content size becomes the texture's and `file` the texture's.
    void setTexture(const Ref<Texture2D>& texture);
    /// Shows part `rectInPoints` of the texture; the content size becomes the rectangle's size.
    void setTextureRect(Rect rectInPoints);
    Rect textureRect() const { return textureRect_; }
    /// The picture file shown: as given to create, or the file of the texture set since
    /// (empty for textures made in memory).
    const std::string& file() const { return file_; }
    void setFile(const std::string& file) { file_ = file; }

    bool isFlipX() const { return flipX_; }
    bool isFlipY() const { return flipY_; }
    void setFlipX(bool flip)
    {
        flipX_ = flip;
        texCoordsValid_ = false;  // worked out again, flipped
    }
    void setFlipY(bool flip)
    {
        flipY_ = flip;
        texCoordsValid_ = false;
    }
    BlendFunc blendFunc() const { return blendFunc_; }
    void setBlendFunc(BlendFunc blend)
    {
        blendFunc_ = blend;
        customBlend_ = !(blend == BlendFunc::premultiplied());
    }

    void draw(Renderer& renderer, const VisitState& state) override;

    /// The quad this sprite draws under `state` (window points).
    Quad quadFor(const VisitState& state) const;
    /// Writes that quad into `quad` (a slot of the renderer's batch, say).
    void writeQuad(Quad& quad, const VisitState& state) const;

protected:
    Sprite();

private:
    friend class Node;
    // The texture coordinates of the rectangle (flips applied), worked out again only when the
    // texture, the rectangle or a flip changes, not on every frame (a texture keeps its size).
    struct TexCoords {
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    };
    const TexCoords& texCoords() const;
    const TexCoords& refreshTexCoords() const;
    /// What `visit` does for a sprite without children, without its virtual calls (the walk
    /// calls it for plain sprites; defined in the engine's own SpriteLeaf.h).
    void visitAsLeaf(Renderer& renderer, const VisitState& parent);
    void drawQuad(Renderer& renderer, const VisitState& state) const;
    /// Draws list[i, end) from i on while they are plain leaf sprites, under an untinted
    /// `parent`, straight into the batch; returns the index of the first child it left.
    /// Asks for the cache lines that drawing `node` reads (the node need not be a sprite).
    static void prefetchForDrawing(const Node* node);
    static std::size_t drawPlainRun(const Ref<Node>* list, std::size_t i, std::size_t end, Renderer& renderer,
                                    const VisitState& parent);
    /// drawPlainRun for a parent that neither turns nor leans (`axisAligned`), or any parent.
    template <bool axisAligned>
    static std::size_t drawPlainRunUnder(const Ref<Node>* list, std::size_t i, std::size_t end, Renderer& renderer,
                                         const VisitState& parent);
    void writeQuadInline(Quad& quad, const VisitState& state) const;

    // What drawing reads first, right after the node's own: the two with them fill one cache
    // line. The blend function is read from the next only when it is not the usual one.
    mutable bool texCoordsValid_ = false;
    bool customBlend_ = false;  ///< blendFunc_ is not BlendFunc::premultiplied()
    Ref<Texture2D> texture_;
    mutable TexCoords texCoords_;
    BlendFunc blendFunc_ = BlendFunc::premultiplied();
    Rect textureRect_;
    bool flipX_ = false;
    bool flipY_ = false;
    std::string file_;
};

}  // namespace engine
