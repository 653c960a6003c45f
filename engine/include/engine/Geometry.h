/*
 * Value types for 2D geometry, colour and blending, defined entirely in the header and holding no
 * shared state. Rect is built from a Vec2 origin and a Size and derives its far edges on demand,
 * so moving the origin moves the whole box. AffineTransform maps points with apply, chains with
 * after, and undoes itself with inverse; applyToRect sends a Rect's corners through apply and
 * boxes the result. Equality is memberwise and exact, with no tolerance for float rounding.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

/// A point or vector in points; y grows upwards.
struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float xValue, float yValue) : x(xValue), y(yValue) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o)
    {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o)
    {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr bool operator==(const Vec2&) const = default;

    float length() const { return std::sqrt(x * x + y * y); }
    float distance(Vec2 o) const { return (*this - o).length(); }
    constexpr float dot(Vec2 o) const { return x * o.x + y * o.y; }
};

/// A width and a height in points.
struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr Size operator/(float s) const { return {width / s, height / s}; }
    constexpr bool operator==(const Size&) const = default;
};

/// An axis-aligned rectangle: origin is the bottom-left corner.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}

    constexpr float minX() const { return origin.x; }
    constexpr float maxX() const { return origin.x + size.width; }
    constexpr float midX() const { return origin.x + size.width / 2; }
    constexpr float minY() const { return origin.y; }
    constexpr float maxY() const { return origin.y + size.height; }
    constexpr float midY() const { return origin.y + size.height / 2; }
    /// True when `p` lies inside or on the edge.
    constexpr bool containsPoint(Vec2 p) const
    {
        // With a negative width or height the minimum lies beyond the maximum, so no point is
        // inside. A zero-size rectangle still contains its own origin.
        return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }
    constexpr bool intersects(const Rect& o) const
    {
        // Tests for a gap on either axis and negates it. The comparisons are strict, so rectangles
        // that merely touch do intersect: x ranges 0 to 10 and 10 to 20 leave no gap.
        return !(maxX() < o.minX() || o.maxX() < minX() || maxY() < o.minY() || o.maxY() < minY());
    }
    constexpr bool operator==(const Rect&) const = default;
};

/// 2D affine transform: x' = a·x + c·y + tx, y' = b·x + d·y + ty.
struct AffineTransform {
    // The defaults form the identity. The braced returns below fill these fields by position, so
    // their order must stay a, b, c, d, tx, ty.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr AffineTransform identity() { return {}; }
    static AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }

    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// The transform that applies `first`, then this.
    constexpr AffineTransform after(const AffineTransform& first) const
    {
        // Order matters. With a scale by 2 as `first` and a translation by (10, 0) as this, tx is
        // 10 and x = 1 maps to 12; swapped, tx is 20 and x = 1 maps to 22.
        return {a * first.a + c * first.b, b * first.a + d * first.b,        a * first.c + c * first.d,
                b * first.c + d * first.d, a * first.tx + c * first.ty + tx, b * first.tx + d * first.ty + ty};
    }
    AffineTransform inverse() const
    {
        float det = a * d - b * c;
        // A transform that flattens the plane has no inverse; returning the identity avoids
        // dividing by zero, but callers can't tell this case from a real identity.
        if (det == 0) return identity();
        float inv = 1.0f / det;
        // The last two terms are the negated translation passed through the inverted 2×2 part. For
        // scale 2 and tx = 10, det is 4, a becomes 0.5 and tx becomes -5, so 12 maps back to 1.
        return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
    }
    /// Bounding box of `r` after the transform.
    Rect applyToRect(const Rect& r) const
    {
        // All four corners are needed, since under rotation or skew any of them may become an
        // extreme.
        Vec2 p[4] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}), apply({r.minX(), r.maxY()}),
                     apply({r.maxX(), r.maxY()})};
        // Starting from a real corner rather than zero keeps the origin out of the box when the
        // rectangle lies away from it.
        float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
        for (const Vec2& q : p) {
            minX = std::min(minX, q.x);
            maxX = std::max(maxX, q.x);
            minY = std::min(minY, q.y);
            maxY = std::max(maxY, q.y);
        }
        return {minX, minY, maxX - minX, maxY - minY};
    }
};

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B&) const = default;
};

// Channels run from 0 to 255; the default is opaque white.
struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color4B&) const = default;
};

struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color4F&) const = default;
};

namespace colors {
inline constexpr Color3B white{255, 255, 255};
inline constexpr Color3B black{0, 0, 0};
}  // namespace colors

/// Blend factors use the GL enumeration values so that they pass straight to the renderer.
namespace blend {
inline constexpr uint32_t zero = 0;
inline constexpr uint32_t one = 1;
inline constexpr uint32_t srcColor = 0x0300;
inline constexpr uint32_t oneMinusSrcColor = 0x0301;
inline constexpr uint32_t srcAlpha = 0x0302;
inline constexpr uint32_t oneMinusSrcAlpha = 0x0303;
inline constexpr uint32_t dstAlpha = 0x0304;
inline constexpr uint32_t oneMinusDstAlpha = 0x0305;
inline constexpr uint32_t dstColor = 0x0306;
inline constexpr uint32_t oneMinusDstColor = 0x0307;
}  // namespace blend

// The default pair equals premultiplied(), so straight-alpha colours need an explicit choice.
struct BlendFunc {
    uint32_t source = blend::one;
    uint32_t destination = blend::oneMinusSrcAlpha;
    constexpr bool operator==(const BlendFunc&) const = default;

    /// For textures whose colours are premultiplied by alpha.
    static constexpr BlendFunc premultiplied() { return {blend::one, blend::oneMinusSrcAlpha}; }
    /// For straight (non-premultiplied) alpha.
    static constexpr BlendFunc straightAlpha() { return {blend::srcAlpha, blend::oneMinusSrcAlpha}; }
    // Adds the source, scaled by its alpha, to the undimmed destination, so drawing can only
    // brighten: 0.4 at alpha 0.5 over 0.3 gives 0.5.
    static constexpr BlendFunc additive() { return {blend::srcAlpha, blend::one}; }
};

}  // namespace engine
