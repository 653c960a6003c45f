/*
 * Draws nodes into a texture that a sprite then shows, and reads that texture back as a picture.
 * begin pushes the texture as the renderer's target and keeps the renderer in begunOn_, drawNode
 * visits a node against it, and end pops the target; a null begunOn_ means no drawing is open.
 * newImage pushes and pops the target on its own, and saveToFile writes what it returns.
 */
#include "engine/RenderTexture.h"

#include <cassert>
#include <cmath>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Renderer.h"

namespace engine {

RenderTexture::RenderTexture() = default;

Ref<RenderTexture> RenderTexture::create(int widthPoints, int heightPoints)
{
    Ref<RenderTexture> texture(new RenderTexture());
    if (!texture->initWithSize(widthPoints, heightPoints)) return {};
    return texture;
}

bool RenderTexture::initWithSize(int widthPoints, int heightPoints)
{
    if (!Node::init()) return false;
    if (widthPoints <= 0 || heightPoints <= 0) {
        log("RenderTexture: cannot make a texture of %d x %d points", widthPoints, heightPoints);
        return false;
    }
    float factor = Director::instance().contentScaleFactor();
    if (factor <= 0) factor = 1;
    // Points become pixels, rounded to nearest and at least 1: 101 points at a factor of 1.5 make
    // 151.5, so 152 pixels. The content size below stays in points.
    int w = std::max(1, static_cast<int>(std::lround(widthPoints * factor)));
    int h = std::max(1, static_cast<int>(std::lround(heightPoints * factor)));
    // The renderer allocates a transparent target itself.
    Ref<Texture2D> texture = Texture2D::createBlank(w, h);
    if (!texture) return false;
    sprite_ = Sprite::createWithTexture(texture);
    if (!sprite_) return false;
    sprite_->setFlipY(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Size(static_cast<float>(widthPoints), static_cast<float>(heightPoints)));
    return true;
}

void RenderTexture::begin()
{
    assert(!begunOn_ && "RenderTexture::begin twice without end");
    // Repeats the check for builds without asserts: a second push would need two pops, and end
    // does one.
    if (begunOn_ || !texture()) return;
    begunOn_ = &Director::instance().renderer();
    begunOn_->pushRenderTarget(*texture(), contentSize());
}

void RenderTexture::beginWithClear(float r, float g, float b, float a)
{
    begin();
    if (begunOn_) begunOn_->clearTarget(Color4F{r, g, b, a});
}

void RenderTexture::drawNode(Node& node)
{
    assert(begunOn_ && "RenderTexture::drawNode outside begin/end");
    if (!begunOn_) return;
    node.visit(*begunOn_, VisitState{});
}

void RenderTexture::end()
{
    assert(begunOn_ && "RenderTexture::end without begin");
    if (!begunOn_) return;
    assert(begunOn_ == &Director::instance().renderer() && "the renderer changed between begin and end");
    // beginFrame empties the target stack, so a drawing left open across frames may find nothing
    // to pop.
    if (begunOn_->renderTargetDepth() > 0) begunOn_->popRenderTarget();
    begunOn_ = nullptr;
}

void RenderTexture::clear(float r, float g, float b, float a)
{
    // Within begin and end the target is already bound; outside, a pair is opened just for the
    // clear.
    if (begunOn_) {
        begunOn_->clearTarget(Color4F{r, g, b, a});
        return;
    }
    beginWithClear(r, g, b, a);
    end();
}

Image RenderTexture::newImage()
{
    Image image;
    if (!texture()) return image;
    Renderer& renderer = Director::instance().renderer();
    // Pushing flushes the current batch, so quads already queued for this texture are in it before
    // the pixels are read.
    renderer.pushRenderTarget(*texture(), contentSize());
    bool read = renderer.readPixels(image);
    renderer.popRenderTarget();
    if (!read) return Image();
    // Stored premultiplied; pictures on disk are not.
    std::vector<uint8_t>& p = image.pixels();
    for (std::size_t i = 0; i + 3 < p.size(); i += 4) {
        unsigned a = p[i + 3];
        // Alpha 0 would divide by zero and 255 changes nothing. Otherwise 100 at alpha 128 becomes
        // (25500 + 64) / 128 = 199, and min caps colours larger than their alpha.
        if (a == 0 || a == 255) continue;
        for (int c = 0; c < 3; ++c) p[i + c] = static_cast<uint8_t>(std::min(255u, (p[i + c] * 255u + a / 2) / a));
    }
    return image;
}

bool RenderTexture::saveToFile(const std::string& path)
{
    std::string full = !path.empty() && path[0] == '/' ? path : FileUtils::instance().writablePath() + path;
    Image image = newImage();
    if (image.empty()) {
        log("RenderTexture: nothing to save to \"%s\": this renderer keeps no pixels", full.c_str());
        return false;
    }
    if (!image.savePng(full)) {
        log("RenderTexture: cannot write \"%s\"", full.c_str());
        return false;
    }
    return true;
}

void RenderTexture::draw(Renderer& renderer, const VisitState& state)
{
    if (!sprite_ || state.opacity == 0) return;
    Quad q = sprite_->quadFor(state);
    renderer.drawQuads(sprite_->texture(), sprite_->blendFunc(), ShaderKind::TexturedColor, &q, 1);
}

}  // namespace engine
