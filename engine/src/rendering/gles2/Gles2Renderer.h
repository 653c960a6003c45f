#pragma once

#include <GLES2/gl2.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/Renderer.h"
#include "rendering/gles2/BufferMapping.h"

namespace engine {

namespace gles2 {
class SharedContextUploader;
}

/// Draws batches with OpenGL ES 2.0: streamed vertex buffers, one shared index buffer of quads
/// and one glDrawElements per batch. It needs only a current GLES2 context; whoever made
/// the context (SDL on the desktop, the Java side on Android) keeps it current on the engine's
/// thread, and destroys this renderer before the context.
class Gles2Renderer : public Renderer {
public:
    /// With `mapVertexBuffers` (and a context that can), quads are written straight into
    /// mapped vertex buffers; without, each batch is copied in with glBufferSubData. With
    /// `uploadOnWorker` (and an EGL context that another can share), preloaded pictures go to
    /// the GPU on the texture cache's worker thread; without, on this thread a band a frame.
    explicit Gles2Renderer(bool mapVertexBuffers = true, bool uploadOnWorker = true);
    ~Gles2Renderer() override;
    Gles2Renderer(const Gles2Renderer&) = delete;
    Gles2Renderer& operator=(const Gles2Renderer&) = delete;

    /// Builds programs and buffers; false (with a log line) when the context cannot.
    [[nodiscard]] bool init();

    void beginFrame(Size windowPoints, Size surfacePixels, Color4F clearColor) override;
    void endFrame() override;
    void uploadTexture(Texture2D& texture) override;
    void uploadTextureRows(Texture2D& texture, std::size_t maxBytes) override;
    void destroyTexture(Texture2D& texture) override;
    void contextRecreated() override;
    bool drawsPixels() const override { return true; }
    std::shared_ptr<TextureUploader> textureUploader() override;
    bool adoptUploadedTexture(Texture2D& texture, const TextureUploader& uploader, uint32_t handle) override;
    void discardUploadedTexture(const TextureUploader& uploader, uint32_t handle) override;
    bool readPixels(Image& out) override;
    void preserveRenderTargets() override;
    void releaseUploadContext() override;

protected:
    void drawBatch(const Texture2D* texture, BlendFunc blend, ShaderKind shader, const Quad* quads,
                   std::size_t count) override;
    void bindTarget(Texture2D* target, Size points, Size pixels) override;
    void clearBoundTarget(Color4F color) override;
    void applyScissor(const Rect* windowRect) override;
    Quad* openDeviceBatch(std::size_t minQuads, std::size_t& capacity) override;
    Quad* continueDeviceBatch(const Texture2D* texture, BlendFunc blend, ShaderKind shader, const Quad* quads,
                              std::size_t count, std::size_t minQuads, std::size_t& capacity) override;
    void abandonDeviceBatch() override;

private:
    struct Program {
        GLuint id = 0;
        GLint transform = -1;
        uint64_t transformSerial = 0;  // which projection the uniform holds
    };

    bool buildGlObjects();
    /// A new upload context sharing the current one (none when it cannot share, or is not
    /// wanted).
    void makeUploader();
    /// Whether what `uploader` made lives in this renderer's context.
    bool sharesThisContext(const TextureUploader& uploader) const;
    void forgetGlObjects();
    void deleteGlObjects();
    void setProjection(Size points, Rect viewportPixels);
    void useProgram(ShaderKind shader);
    void applyBlend(BlendFunc blend);
    void bindTexture(GLuint name);
    void prepareIndices(std::size_t quads);
    GLuint framebufferFor(Texture2D& texture);
    /// Makes a render target just given storage transparent.
    void clearNewTarget(Texture2D& texture);
    /// Leaves the context as a host expects it between frames: nothing bound, blending off.
    void restoreState();

    // Vertices stream through a pool of buffers, one for each part of a frame, and a pool for
    // each of the last frames the device may still be reading: no buffer is reallocated or
    // waited for once the pools have grown to what a frame needs.
    struct StreamBuffer {
        GLuint name = 0;
        std::size_t capacity = 0;
        std::size_t wanted = 0;  // bytes it is to have when next bound (its part of a frame outgrew it)
    };
    static constexpr int framesInFlight = 3;
    static constexpr std::size_t maxStreamBuffers = 256;
    /// The next buffer of this frame's pool, bound to GL_ARRAY_BUFFER, with room for `bytes`.
    StreamBuffer& nextStreamBuffer(std::size_t bytes);
    /// Copies a batch into a buffer of its own (without mapping).
    void streamVertices(const Quad* quads, std::size_t count);

    // With mapping, the batches of a frame are written one after another into one mapped
    // buffer (the open segment) and only recorded when they end; the segment is unmapped and
    // its batches drawn, in order, from one set of attribute pointers, before anything else
    // reaches GL that they depend on (a target, a scissor, a clear, a read) and at the end of
    // the frame. A segment that fills up is drawn and the frame goes on in the next buffer.
    struct Segment {
        StreamBuffer* buffer = nullptr;
        Quad* quads = nullptr;  // where it is mapped; null when no segment is open
        std::size_t capacity = 0;
        std::size_t used = 0;  // quads of the batches recorded so far
    };
    struct RecordedDraw {
        GLuint texture;  // 0 for the colour shader
        BlendFunc blend;
        ShaderKind shader;
        std::size_t first, count;  // quads in the segment
    };
    /// Maps a buffer with room for at least `minQuads` as the open segment.
    bool openSegment(std::size_t minQuads);
    /// Unmaps the open segment and draws what was recorded in it (not when `draw` is false:
    /// the renderer goes away); then deletes the textures whose deletion waited for those draws.
    void submitSegment(bool draw = true);
    void drawRecorded();
    bool inSegment(const Quad* quads) const
    {
        return segment_.quads && quads >= segment_.quads && quads < segment_.quads + segment_.capacity;
    }
    /// Points the vertex attributes at the bound vertex buffer from quad `first` on.
    void pointAttributes(std::size_t first);

    Program programs_[3];
    bool mapVertexBuffers_;
    bool uploadOnWorker_;
    std::shared_ptr<gles2::SharedContextUploader> uploader_;
    bool uploaderWanted_ = false;  // released: made again at the next frame
    // Released since the context was made: what they uploaded is in this context still.
    std::vector<std::shared_ptr<gles2::SharedContextUploader>> releasedUploaders_;
    gles2::BufferMapping mapping_;
    Segment segment_;
    std::vector<RecordedDraw> recorded_;
    std::vector<GLuint> doomedTextures_;  // deleted once the recorded draws that use them are out
    std::vector<StreamBuffer> streamBuffers_[framesInFlight];
    int frameSlot_ = 0;
    std::size_t nextStreamBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    std::size_t indexQuads_ = 0;
    bool intIndices_ = false;
    bool ready_ = false;
    bool inFrame_ = false;
    GLint frameFramebuffer_ = 0;
    GLint maxTextureSize_ = 2048;

    // What is bound now; reset whenever GL state may have been touched from outside.
    int currentProgram_ = -1;
    bool blendKnown_ = false;
    BlendFunc currentBlend_;
    GLuint currentTexture_ = 0;
    bool attributesEnabled_ = false;
    float transform_[4] = {1, 1, 0, 0};
    uint64_t transformSerial_ = 1;
    Rect viewport_;

    Rect frameViewport_;
    std::unordered_set<Texture2D*> textures_;              // every texture holding a GL name; not owned
    std::unordered_map<Texture2D*, GLuint> framebuffers_;  // render targets' framebuffers
    std::unordered_set<uint64_t> failedUploads_;           // texture ids already reported
};

}  // namespace engine
