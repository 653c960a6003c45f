/*
 * Shows a rectangle of a texture as one quad. The factories load or take a texture, and the
 * rectangle then sets both the node's size and the texture coordinates. Those coordinates are
 * cached and worked out again after the rectangle changes, while drawing goes through the inline
 * quad code of SpriteLeaf.h.
 */
#include "engine/Sprite.h"

#include <utility>

#include "SpriteLeaf.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

namespace engine {

Sprite::Sprite() = default;

Ref<Sprite> Sprite::create(const std::string& file)
{
    Ref<Sprite> sprite(new Sprite());
    // Set in the factories, where the object is known to be exactly a Sprite, and not in the
    // constructor, which derived classes run too. The leaf flag is then brought up to date.
    sprite->plainSprite_ = true;
    sprite->updatePlainLeaf();
    Ref<Texture2D> texture = TextureCache::instance().addImage(file);
    // A file that yields no texture still gives a sprite, with an empty rectangle and zero size.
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
    sprite->plainSprite_ = true;
    sprite->updatePlainLeaf();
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
    // The cached coordinates belong to the old rectangle or texture; setTexture() relies on this
    // reset too.
    texCoordsValid_ = false;
    setContentSize(rectInPoints.size);
}

const Sprite::TexCoords& Sprite::refreshTexCoords() const
{
    TexCoords& cached = texCoords_;
    cached = TexCoords();
    const Texture2D* texture = texture_.get();
    // Returns zeros without marking the cache valid, so a sprite without a texture does not keep
    // them as a finished result.
    if (!texture) return cached;
    Size ts = texture->contentSize();
    if (ts.width > 0 && ts.height > 0) {
        // Texture rows run top to bottom; rectangles are given from the top-left.
        cached.u0 = textureRect_.minX() / ts.width;
        cached.u1 = textureRect_.maxX() / ts.width;
        cached.v0 = textureRect_.minY() / ts.height;
        cached.v1 = textureRect_.maxY() / ts.height;
    }
    // Flipping swaps coordinates and leaves the corners in place. As the swap is part of the
    // cached values, a changed flip needs them computed again.
    if (flipX_) std::swap(cached.u0, cached.u1);
    if (flipY_) std::swap(cached.v0, cached.v1);
    texCoordsValid_ = true;
    return cached;
}

Quad Sprite::quadFor(const VisitState& state) const
{
    Quad q;
    writeQuad(q, state);
    return q;
}

void Sprite::writeQuad(Quad& q, const VisitState& state) const { writeQuadInline(q, state); }

void Sprite::draw(Renderer& renderer, const VisitState& state) { drawQuad(renderer, state); }

}  // namespace engine
