#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Object.h"

namespace engine {

class Image;
class Texture2D;
class TextureUploader;

/// One corner of a quad: position in window points, texture coordinates, colour.
struct Vertex {
    float x = 0, y = 0;
    float u = 0, v = 0;
    Color4B color;
};

/// Two triangles: bottom-left, bottom-right, top-left, top-right.
struct Quad {
    Vertex bottomLeft, bottomRight, topLeft, topRight;
};

/// Which program draws a batch.
enum class ShaderKind : uint8_t {
    TexturedColor,       ///< texture × vertex colour
    Color,               ///< vertex colour only (colour layers)
    AlphaTexturedColor,  ///< alpha-only texture (text) × vertex colour
};

/// Takes the quads of a frame and sends them to a backend in batches: consecutive quads that
/// share texture, blend function and shader go out as one draw call.
class Renderer {
public:
    Renderer();
    virtual ~Renderer();

    /// Starts a frame of `windowPoints` points on a surface of `surfacePixels` pixels.
    virtual void beginFrame(Size windowPoints, Size surfacePixels, Color4F clearColor);
    /// Queues quads; `texture` may be null for untextured shaders.
    void drawQuads(const Texture2D* texture, BlendFunc blend, ShaderKind shader, const Quad* quads, std::size_t count);
    /// Queues `count` quads and returns where to write them (valid until the next renderer call;
    /// written, never read back, as with reserveQuads).
    Quad* appendQuads(const Texture2D* texture, BlendFunc blend, ShaderKind shader, std::size_t count)
    {
        Quad* at = reserveQuads(texture, blend, shader, count);
        pendingCount_ += count;
        return at;
    }
    /// Makes room for up to `count` quads in the batch of (`texture`, `blend`, `shader`) and
    /// returns where the first goes; the caller writes some of them one after another and then
    /// calls commitQuads with the end of what it wrote, before any other renderer call. The
    /// room may be device memory (a mapped vertex buffer): write it, never read it back.
    Quad* reserveQuads(const Texture2D* texture, BlendFunc blend, ShaderKind shader, std::size_t count)
    {
        if (!batchOpen_ || texture != pendingTexture_.get() || !(blend == pendingBlend_) || shader != pendingShader_)
            startBatch(texture, blend, shader, count);
        if (pendingCount_ + count > batchCapacity_) growBatch(count);
        return batch_ + pendingCount_;
    }
    /// Queues the quads written since reserveQuads, up to (not including) `end`.
    void commitQuads(const Quad* end) { pendingCount_ = static_cast<std::size_t>(end - batch_); }
    /// Sends what is queued.
    void flush();
    /// Ends the frame (flushes; backends present).
    virtual void endFrame();
    /// Clips what is drawn next to `windowRect` (window points) until the matching popScissor;
    /// nested rectangles intersect. What is queued goes out first.
    void pushScissor(Rect windowRect);
    void popScissor();
    /// The clipping rectangle in force (window points), or null when nothing clips.
    const Rect* scissor() const { return scissors_.empty() ? nullptr : &scissors_.back(); }

    /// Draw calls sent since the frame began.
    int drawCallsThisFrame() const { return drawCalls_; }
    /// Quads sent since the frame began.
    std::size_t quadsThisFrame() const { return quadsThisFrame_; }
    /// Draw calls of the last finished frame.
    int drawCallsLastFrame() const { return drawCallsLastFrame_; }
    Size windowPoints() const { return windowPoints_; }
    Size surfacePixels() const { return surfacePixels_; }

    /// Makes the GPU copy of a texture (or drops it); the null renderer keeps no copy.
    virtual void uploadTexture(Texture2D& texture) {}
    /// Gives the GPU at most `maxBytes` more of a texture's pixels (at least one row), so that a
    /// large picture can go up over several frames; it is drawn once `isUploaded()`, and a draw
    /// before then uploads the rest. Unlike uploadTexture it leaves the pending pixels to the
    /// caller (freeing a large buffer takes time of its own). The default uploads it whole.
    virtual void uploadTextureRows(Texture2D& texture, std::size_t maxBytes) { uploadTexture(texture); }
    virtual void destroyTexture(Texture2D& texture) {}
    /// The device context was lost and made anew: rebuild programs and GL state. Textures
    /// are uploaded again when next drawn.
    virtual void contextRecreated() {}
    /// True for backends that really draw pixels.
    virtual bool drawsPixels() const { return false; }
    /// What makes textures for this renderer on a worker thread, or null when only the
    /// renderer's own thread can (the default). It changes when the context is made anew, and
    /// is null from a releaseUploadContext to the next frame.
    virtual std::shared_ptr<TextureUploader> textureUploader() { return nullptr; }
    /// Gives `texture` the `handle` that `uploader` made for it on a worker. False when what
    /// that uploader made is not in this renderer's context (the uploader is not this
    /// renderer's, or its context was lost since; one released without a loss still counts):
    /// the handle is then void, and the texture is uploaded from its pixels or its file.
    virtual bool adoptUploadedTexture(Texture2D& texture, const TextureUploader& uploader, uint32_t handle)
    {
        return false;
    }
    /// Deletes a texture `uploader` made that nobody is to draw; nothing when its context is
    /// lost (it went with it).
    virtual void discardUploadedTexture(const TextureUploader& uploader, uint32_t handle) {}

    /// Sends what follows into `target` (a texture `targetPoints` in size; pixels are its own)
    /// instead of the frame, until the matching popRenderTarget. Targets nest.
    void pushRenderTarget(Texture2D& target, Size targetPoints);
    /// Back to the previous target (or the frame).
    void popRenderTarget();
    /// Number of render targets pushed and not yet popped.
    std::size_t renderTargetDepth() const { return targets_.size(); }
    /// The size in points of what is drawn into now: the top render target, else the window.
    Size targetPoints() const { return targets_.empty() ? windowPoints_ : targets_.back().points; }
    /// Sends what is queued, then fills the current target with `color` (straight alpha).
    void clearTarget(Color4F color);
    /// Copies the current target's pixels (the frame, or the top render target) into `out`, rows
    /// top to bottom, colours as stored (premultiplied). False when the backend draws nothing.
    virtual bool readPixels(Image& out) { return false; }
    /// The real size in pixels of the surface drawn on, when it differs from the frame's (a
    /// resized window): the frame is then fitted into it, centred, keeping its aspect. A zero
    /// size (the default) means the surface is the frame.
    void setDrawableSize(Size pixels) { drawable_ = pixels; }
    Size drawableSize() const { return drawable_.width > 0 && drawable_.height > 0 ? drawable_ : surfacePixels_; }
    /// Where the frame lands on the drawable, in pixels from its bottom-left corner.
    Rect frameViewport() const;
    /// Copies every render target's pixels into its texture's pending pixels, so that they
    /// survive a loss of the device context; hosts call it before the surface may go.
    virtual void preserveRenderTargets() {}
    /// Ends what the renderer keeps on other threads' contexts (a worker's upload context)
    /// while they are sure to be valid; hosts call it, with the context current, before the
    /// surface may go. It is made again at the next frame.
    virtual void releaseUploadContext() {}

protected:
    /// Backends clip what follows to `windowRect`, or stop clipping when it is null. Called
    /// with nothing queued; the null renderer ignores it.
    virtual void applyScissor(const Rect* windowRect) {}
    /// Sends one batch to the device. `quads` is either the renderer's own array or the room
    /// the backend handed out with openDeviceBatch.
    virtual void drawBatch(const Texture2D* texture, BlendFunc blend, ShaderKind shader, const Quad* quads,
                           std::size_t count) = 0;
    /// Backends that can take the quads of a batch straight into device memory (a mapped vertex
    /// buffer) return room there for at least `minQuads` quads and set `capacity`; the quads are
    /// then written once, with no copy. Null (the default) keeps the batch in the renderer's
    /// own array, which drawBatch copies.
    virtual Quad* openDeviceBatch(std::size_t minQuads, std::size_t& capacity) { return nullptr; }
    /// The room of openDeviceBatch is full: draw its `count` quads (as a part of the batch,
    /// with the batch's state) and return new room for at least `minQuads`, or null to go on
    /// in the renderer's own array.
    virtual Quad* continueDeviceBatch(const Texture2D* texture, BlendFunc blend, ShaderKind shader, const Quad* quads,
                                      std::size_t count, std::size_t minQuads, std::size_t& capacity)
    {
        return nullptr;
    }
    /// Gives back the room of openDeviceBatch undrawn (the batch ended with nothing in it).
    virtual void abandonDeviceBatch() {}
    /// Makes `target` (null: the frame) the destination of what follows; `points` maps to
    /// `pixels`. Called with nothing queued.
    virtual void bindTarget(Texture2D* target, Size points, Size pixels) {}
    /// Fills the current destination with `color`. Called with nothing queued.
    virtual void clearBoundTarget(Color4F color) {}

private:
    struct Target {
        Texture2D* texture;
        Size points;
    };
    void startBatch(const Texture2D* texture, BlendFunc blend, ShaderKind shader, std::size_t count);
    /// Makes room for `count` more quads in the open batch.
    void growBatch(std::size_t count);
    /// The renderer's own array, at least `quads` long, as the open batch's room.
    void useOwnArray(std::size_t quads);
    void uploadPendingTexture();
    /// Closes an open batch that is not to be drawn.
    void dropBatch();

    std::vector<Target> targets_;
    // The open batch's quads are the first pendingCount_ of batch_: the backend's device room
    // or pending_, which keeps its size from frame to frame. Quads are written straight into
    // their slots, never initialised first.
    std::vector<Quad> pending_;
    Quad* batch_ = nullptr;
    std::size_t batchCapacity_ = 0;
    std::size_t pendingCount_ = 0;
    bool batchOpen_ = false;
    bool batchInDevice_ = false;
    bool batchPartDrawn_ = false;  // a full device room of this batch went out already
    // Held while its batch is open: a texture let go of in the middle of a frame lives until its
    // quads are out.
    Ref<Texture2D> pendingTexture_;
    BlendFunc pendingBlend_;
    ShaderKind pendingShader_ = ShaderKind::TexturedColor;
    int drawCalls_ = 0;
    int drawCallsLastFrame_ = 0;
    std::size_t quadsThisFrame_ = 0;
    Size windowPoints_;
    Size surfacePixels_;
    std::vector<Rect> scissors_;
    Size drawable_;
};

/// Headless backend: draws nothing, counts batches exactly as a real backend would send them.
class NullRenderer : public Renderer {
protected:
    void drawBatch(const Texture2D*, BlendFunc, ShaderKind, const Quad*, std::size_t) override {}
};

}  // namespace engine
