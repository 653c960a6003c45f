#include "engine/ProgressTimer.h"

#include <algorithm>

#include "engine/Renderer.h"

namespace engine {

namespace {
// NaN reads as 0.
float clamp01(float value) { return value > 0 ? std::min(value, 1.0f) : 0.0f; }
}  // namespace

Ref<ProgressTimer> ProgressTimer::create(const Ref<Sprite>& sprite)
{
    Ref<ProgressTimer> timer(new ProgressTimer());
    if (!timer->initWithSprite(sprite)) return {};
    return timer;
}

bool ProgressTimer::initWithSprite(const Ref<Sprite>& sprite)
{
    if (!sprite || !Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(const Ref<Sprite>& sprite)
{
    sprite_ = sprite;
    setContentSize(sprite ? sprite->contentSize() : Size());
}

void ProgressTimer::setPercentage(float percent) { percentage_ = percent > 0 ? std::min(percent, 100.0f) : 0.0f; }

void ProgressTimer::setMidpoint(Vec2 midpoint) { midpoint_ = {clamp01(midpoint.x), clamp01(midpoint.y)}; }

void ProgressTimer::setBarChangeRate(Vec2 rate) { barChangeRate_ = {clamp01(rate.x), clamp01(rate.y)}; }

Rect ProgressTimer::shownRect() const
{
    float alpha = percentage_ / 100.0f;
    // Along each axis the shown fraction grows from the midpoint: at the midpoint's side when it
    // sits on an edge, evenly both ways when it sits in the middle.
    float fx = 1 - barChangeRate_.x * (1 - alpha);
    float fy = 1 - barChangeRate_.y * (1 - alpha);
    float x0 = midpoint_.x * (1 - fx);
    float y0 = midpoint_.y * (1 - fy);
    Size size = contentSize();
    return {x0 * size.width, y0 * size.height, fx * size.width, fy * size.height};
}

void ProgressTimer::draw(Renderer& renderer, const VisitState& state)
{
    if (!sprite_ || !sprite_->texture() || state.opacity == 0) return;
    Rect shown = shownRect();
    if (shown.size.width <= 0 || shown.size.height <= 0) return;

    // The sprite's quad for the whole rectangle gives the texture corners; the shown part takes
    // the same fractions of them. The sprite's own colour and opacity tint the bar as well as
    // this node's, so a tinted sprite makes a tinted bar.
    VisitState whole;
    whole.parentToWorld = state.parentToWorld;
    whole.opacity = static_cast<uint8_t>(unsigned(state.opacity) * sprite_->opacity() / 255);
    whole.color = {static_cast<uint8_t>(unsigned(state.color.r) * sprite_->color().r / 255),
                   static_cast<uint8_t>(unsigned(state.color.g) * sprite_->color().g / 255),
                   static_cast<uint8_t>(unsigned(state.color.b) * sprite_->color().b / 255)};
    Quad full = sprite_->quadFor(whole);
    Size size = contentSize();
    float fx0 = shown.minX() / size.width, fx1 = shown.maxX() / size.width;
    float fy0 = shown.minY() / size.height, fy1 = shown.maxY() / size.height;
    const AffineTransform& t = state.parentToWorld;
    auto corner = [&](float fx, float fy) {
        Vertex v;
        Vec2 p = t.apply({fx * size.width, fy * size.height});
        v.x = p.x;
        v.y = p.y;
        // Texture coordinates: bilinear between the full quad's corners.
        float uBottom = full.bottomLeft.u + (full.bottomRight.u - full.bottomLeft.u) * fx;
        float uTop = full.topLeft.u + (full.topRight.u - full.topLeft.u) * fx;
        float vBottom = full.bottomLeft.v + (full.bottomRight.v - full.bottomLeft.v) * fx;
        float vTop = full.topLeft.v + (full.topRight.v - full.topLeft.v) * fx;
        v.u = uBottom + (uTop - uBottom) * fy;
        v.v = vBottom + (vTop - vBottom) * fy;
        v.color = full.bottomLeft.color;
        return v;
    };
    Quad q;
    q.bottomLeft = corner(fx0, fy0);
    q.bottomRight = corner(fx1, fy0);
    q.topLeft = corner(fx0, fy1);
    q.topRight = corner(fx1, fy1);
    renderer.drawQuads(sprite_->texture(), sprite_->blendFunc(), ShaderKind::TexturedColor, &q, 1);
}

}  // namespace engine
