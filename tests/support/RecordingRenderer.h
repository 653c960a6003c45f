#pragma once

#include <vector>

#include "engine/Renderer.h"

namespace testsupport {

/// A headless renderer that keeps every batch it is sent (and, when asked, the pixels of the
/// textures made while it is installed), so tests can look at what a node draws.
class RecordingRenderer : public engine::Renderer {
public:
    struct Batch {
        const engine::Texture2D* texture;
        engine::BlendFunc blend;
        engine::ShaderKind shader;
        std::vector<engine::Quad> quads;
        bool clipped;
        engine::Rect scissor;
    };

    explicit RecordingRenderer(bool keepPixels = false) : keepPixels_(keepPixels) {}
    bool drawsPixels() const override { return keepPixels_; }
    void beginFrame(engine::Size windowPoints, engine::Size surfacePixels, engine::Color4F clearColor) override
    {
        batches.clear();
        engine::Renderer::beginFrame(windowPoints, surfacePixels, clearColor);
    }
    std::size_t quadCount() const
    {
        std::size_t n = 0;
        for (const Batch& b : batches) n += b.quads.size();
        return n;
    }

    std::vector<Batch> batches;              ///< of the frame being drawn or last drawn
    std::vector<engine::Rect> scissorCalls;  ///< every rectangle the backend was told to clip to

protected:
    void drawBatch(const engine::Texture2D* texture, engine::BlendFunc blend, engine::ShaderKind shader,
                   const engine::Quad* quads, std::size_t count) override
    {
        const engine::Rect* clip = scissor();
        batches.push_back({texture, blend, shader, std::vector<engine::Quad>(quads, quads + count), clip != nullptr,
                           clip ? *clip : engine::Rect()});
    }
    void applyScissor(const engine::Rect* windowRect) override
    {
        if (windowRect) scissorCalls.push_back(*windowRect);
    }

private:
    bool keepPixels_;
};

}  // namespace testsupport
