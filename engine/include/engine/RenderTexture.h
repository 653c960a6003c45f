#pragma once

#include <string>

#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

namespace engine {

/// A node that shows a texture drawn into by other nodes: begin(), visit nodes (or drawNode),
/// end(). Drawing may happen at any time, in a frame or in a touch handler. The nodes' blend
/// functions apply against what the texture already holds, so (zero, source alpha) erases and
/// (source alpha, one) adds. Anchored at its centre, like a sprite. With a backend that draws
/// no pixels it is a node of the right size that shows nothing.
class RenderTexture : public Node {
public:
    /// A transparent texture of `widthPoints` × `heightPoints` (its pixels: points × the content
    /// scale factor). Empty Ref, and a log line, when a side is not positive.
    static Ref<RenderTexture> create(int widthPoints, int heightPoints);
    bool initWithSize(int widthPoints, int heightPoints);
    const char* className() const override { return "RenderTexture"; }

    /// Sends what the renderer draws next into the texture, in the texture's points (origin
    /// bottom-left), until end(). Pairs nest with other render textures.
    void begin();
    /// begin(), then fills the texture with (r, g, b, a), each 0..1, alpha not premultiplied.
    void beginWithClear(float r, float g, float b, float a);
    /// Between begin and end: draws `node` and its subtree as a root, its position taken in the
    /// texture's points, whatever its parent.
    void drawNode(Node& node);
    /// Ends what begin() started; drawing goes back to where it went before.
    void end();
    /// Fills the whole texture with (r, g, b, a) (0..1, straight alpha), inside begin/end or not.
    void clear(float r, float g, float b, float a);

    /// The texture drawn into (its rows bottom-up, as render targets are).
    Texture2D* texture() const { return sprite_ ? sprite_->texture() : nullptr; }
    /// The sprite that shows the texture: flipped in y; its blend function applies on screen.
    Sprite* sprite() const { return sprite_.get(); }

    /// The texture's pixels, rows top to bottom, alpha not premultiplied. Empty when the
    /// renderer draws no pixels.
    Image newImage();
    /// Writes newImage() as PNG to `path` (absolute, else in the writable folder). False, with
    /// a log line naming the file, when nothing was read back or it cannot be written.
    [[nodiscard]] bool saveToFile(const std::string& path);

    void draw(Renderer& renderer, const VisitState& state) override;

protected:
    RenderTexture();

private:
    Ref<Sprite> sprite_;
    Renderer* begunOn_ = nullptr;  // not owned; the renderer begin() pushed onto
};

}  // namespace engine
