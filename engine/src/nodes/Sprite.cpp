#include "engine/Sprite.h"

#include "engine/TextureCache.h"

namespace engine {

Sprite::Sprite() = default;

Ref<Sprite> Sprite::create(const std::string& file)
{
    Ref<Sprite> sprite(new Sprite());
    Ref<Texture2D> texture = TextureCache::instance().addImage(file);
    Rect rect = texture ? Rect(Vec2(), texture->contentSize()) : Rect();
    if (!sprite->initWithTexture(texture, rect)) return {};
    sprite->file_ = file;
    return sprite;
}

Ref<Sprite> Sprite::createWithTexture(const Ref<Texture2D>& texture)
{
    return createWithTexture(texture, texture ? Rect(Vec2(), texture->contentSize()) : Rect());
}

Ref<Sprite> Sprite::createWithTexture(const Ref<Texture2D>& texture, Rect rectInPoints)
{
    Ref<Sprite> sprite(new Sprite());
    if (!sprite->initWithTexture(texture, rectInPoints)) return {};
    if (texture) sprite->file_ = texture->file();
    return sprite;
}

Ref<Sprite> Sprite::create() { return createWithTexture(nullptr, Rect()); }

bool Sprite::initWithTexture(const Ref<Texture2D>& texture, Rect rectInPoints)
{
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    texture_ = texture;
    setTextureRect(rectInPoints);
    return true;
}

void Sprite::setTexture(const Ref<Texture2D>& texture)
{
    texture_ = texture;
    // What the sprite shows now is what it names, in the dumps and for taps by picture.
    file_ = texture ? texture->file() : std::string();
    setTextureRect(texture ? Rect(Vec2(), texture->contentSize()) : Rect());
}

void Sprite::setTextureRect(Rect rectInPoints)
{
    textureRect_ = rectInPoints;
    setContentSize(rectInPoints.size);
}

Quad Sprite::quadFor(const VisitState& state) const
{
    const AffineTransform& t = state.parentToWorld;
    Size size = contentSize();
    Vec2 bl = t.apply({0, 0}), br = t.apply({size.width, 0}), tl = t.apply({0, size.height}),
         tr = t.apply({size.width, size.height});

    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (texture_) {
        Size ts = texture_->contentSize();
        if (ts.width > 0 && ts.height > 0) {
            // Texture rows run top to bottom; rectangles are given from the top-left.
            u0 = textureRect_.minX() / ts.width;
            u1 = textureRect_.maxX() / ts.width;
            v0 = textureRect_.minY() / ts.height;
            v1 = textureRect_.maxY() / ts.height;
        }
    }
    if (flipX_) std::swap(u0, u1);
    if (flipY_) std::swap(v0, v1);

    Color4B c;
    c.a = state.opacity;
    // Premultiplied pictures take the opacity into their colour too.
    unsigned scale = (texture_ && texture_->hasPremultipliedAlpha()) ? state.opacity : 255;
    c.r = static_cast<uint8_t>(unsigned(state.color.r) * scale / 255);
    c.g = static_cast<uint8_t>(unsigned(state.color.g) * scale / 255);
    c.b = static_cast<uint8_t>(unsigned(state.color.b) * scale / 255);

    Quad q;
    q.bottomLeft = {bl.x, bl.y, u0, v1, c};
    q.bottomRight = {br.x, br.y, u1, v1, c};
    q.topLeft = {tl.x, tl.y, u0, v0, c};
    q.topRight = {tr.x, tr.y, u1, v0, c};
    return q;
}

void Sprite::draw(Renderer& renderer, const VisitState& state)
{
    if (!texture_ || state.opacity == 0) return;
    *renderer.appendQuads(texture_.get(), blendFunc_, ShaderKind::TexturedColor, 1) = quadFor(state);
}

}  // namespace engine
