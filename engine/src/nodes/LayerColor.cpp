/*
 * Draws a rectangle in one flat colour, window-sized unless a size is given.
 */
#include "engine/LayerColor.h"

#include "engine/Director.h"

namespace engine {

Ref<LayerColor> LayerColor::create(Color4B color) { return create(color, Director::instance().winSize()); }

Ref<LayerColor> LayerColor::create(Color4B color, Size size)
{
    Ref<LayerColor> layer(new LayerColor());
    if (!layer->initWithColor(color, size)) return {};
    return layer;
}

bool LayerColor::initWithColor(Color4B color, Size size)
{
    if (!Layer::init()) return false;
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    // Has to follow Layer::init, which sets the window's size.
    setContentSize(size);
    return true;
}

void LayerColor::draw(Renderer& renderer, const VisitState& state)
{
    if (state.opacity == 0) return;
    const AffineTransform& t = state.parentToWorld;
    Size s = contentSize();
    Color4B c{state.color.r, state.color.g, state.color.b, state.opacity};
    // The corners are transformed here, so the quad is already in world space: a 100 by 50 layer
    // moved by (10, 20) runs from (10, 20) to (110, 70).
    Vec2 bl = t.apply({0, 0}), br = t.apply({s.width, 0}), tl = t.apply({0, s.height}),
         tr = t.apply({s.width, s.height});
    Quad q;
    q.bottomLeft = {bl.x, bl.y, 0, 0, c};
    q.bottomRight = {br.x, br.y, 0, 0, c};
    q.topLeft = {tl.x, tl.y, 0, 0, c};
    q.topRight = {tr.x, tr.y, 0, 0, c};
    renderer.drawQuads(nullptr, blendFunc_, ShaderKind::Color, &q, 1);
}

}  // namespace engine
