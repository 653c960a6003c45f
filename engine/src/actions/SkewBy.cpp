/*
 * Adds a skew to whatever the node has at the start, with SkewTo doing the interpolation. The ends
 * that init hands to SkewTo are placeholders until startWithTarget sets them to start plus delta.
 */
#include "engine/SkewBy.h"

namespace engine {

Ref<SkewBy> SkewBy::create(float duration, float skewX, float skewY)
{
    return makeInitialised<SkewBy>(duration, skewX, skewY);
}

bool SkewBy::init(float duration, float skewX, float skewY)
{
    deltaX_ = skewX;
    deltaY_ = skewY;
    return SkewTo::init(duration, skewX, skewY);
}

Ref<Action> SkewBy::clone() const { return create(duration_, deltaX_, deltaY_); }

Ref<Action> SkewBy::reverse() const { return create(duration_, -deltaX_, -deltaY_); }

void SkewBy::startWithTarget(Node* target)
{
    SkewTo::startWithTarget(target);
    endX_ = startX_ + deltaX_;
    endY_ = startY_ + deltaY_;
}

}  // namespace engine
