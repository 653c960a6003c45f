#include "engine/Sprite.h"

#include "engine/Texture2D.h"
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
    texCoords_ = TexCoords();
    setContentSize(rectInPoints.size);
}

inline const Sprite::TexCoords& Sprite::texCoords() const
{
    const Texture2D* texture = texture_.get();
    if (texture && texCoords_.texture == texture && texCoords_.textureSize == texture->contentSize()) [[likely]]
        return texCoords_;
    return refreshTexCoords();
}

const Sprite::TexCoords& Sprite::refreshTexCoords() const
{
    TexCoords& cached = texCoords_;
    cached = TexCoords();
    const Texture2D* texture = texture_.get();
    if (!texture) return cached;
    Size ts = texture->contentSize();
    cached.texture = texture;
    cached.textureSize = ts;
    if (ts.width > 0 && ts.height > 0) {
        // Texture rows run top to bottom; rectangles are given from the top-left.
        cached.u0 = textureRect_.minX() / ts.width;
        cached.u1 = textureRect_.maxX() / ts.width;
        cached.v0 = textureRect_.minY() / ts.height;
        cached.v1 = textureRect_.maxY() / ts.height;
    }
    return cached;
}

Quad Sprite::quadFor(const VisitState& state) const
{
    Quad q;
    writeQuad(q, state);
    return q;
}

void Sprite::writeQuad(Quad& q, const VisitState& state) const
{
    const AffineTransform& t = state.parentToWorld;
    const float w = contentSize().width, h = contentSize().height;
    // The corners are t applied to (0, 0), (w, 0), (0, h) and (w, h), written out: the terms
    // multiplied by zero drop (exact for finite values), the rest add in the same order.
    const float ax = t.a * w, bx = t.b * w, cy = t.c * h, dy = t.d * h;

    const TexCoords& tc = texCoords();
    float u0 = tc.u0, v0 = tc.v0, u1 = tc.u1, v1 = tc.v1;
    if (flipX_) std::swap(u0, u1);
    if (flipY_) std::swap(v0, v1);

    Color4B c{255, 255, 255, 255};
    if (state.opacity != 255 || !(state.color == colors::white)) [[unlikely]] {
        c.a = state.opacity;
        // Premultiplied pictures take the opacity into their colour too.
        unsigned scale = (texture_ && texture_->hasPremultipliedAlpha()) ? state.opacity : 255;
        c.r = static_cast<uint8_t>(unsigned(state.color.r) * scale / 255);
        c.g = static_cast<uint8_t>(unsigned(state.color.g) * scale / 255);
        c.b = static_cast<uint8_t>(unsigned(state.color.b) * scale / 255);
    }

    q.bottomLeft.x = t.tx;
    q.bottomLeft.y = t.ty;
    q.bottomRight.x = ax + t.tx;
    q.bottomRight.y = bx + t.ty;
    q.topLeft.x = cy + t.tx;
    q.topLeft.y = dy + t.ty;
    q.topRight.x = ax + cy + t.tx;
    q.topRight.y = bx + dy + t.ty;
    q.bottomLeft.u = q.topLeft.u = u0;
    q.bottomRight.u = q.topRight.u = u1;
    q.bottomLeft.v = q.bottomRight.v = v1;
    q.topLeft.v = q.topRight.v = v0;
    q.bottomLeft.color = q.bottomRight.color = q.topLeft.color = q.topRight.color = c;
}

void Sprite::draw(Renderer& renderer, const VisitState& state)
{
    if (!texture_ || state.opacity == 0) return;
    writeQuad(*renderer.appendQuads(texture_.get(), blendFunc_, ShaderKind::TexturedColor, 1), state);
}

}  // namespace engine
