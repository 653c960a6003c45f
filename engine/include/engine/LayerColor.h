#pragma once

#include "engine/Layer.h"
#include "engine/Renderer.h"

namespace engine {

/// A layer filled with one colour.
class LayerColor : public Layer {
public:
    /// A layer of `color` covering the window.
    static Ref<LayerColor> create(Color4B color);
    /// A layer of `color` and the given size.
    static Ref<LayerColor> create(Color4B color, Size size);
    bool initWithColor(Color4B color, Size size);
    const char* className() const override { return "LayerColor"; }

    BlendFunc blendFunc() const { return blendFunc_; }
    void setBlendFunc(BlendFunc blend) { blendFunc_ = blend; }
    void draw(Renderer& renderer, const VisitState& state) override;

private:
    BlendFunc blendFunc_ = BlendFunc::straightAlpha();
};

}  // namespace engine
