/*
 * Multiplies a node's scale by a factor per axis and leaves the interpolation to ScaleTo. The ends
 * are known only once ScaleTo has read the start scale: 2 with a factor of 1.5 ends at 3.
 */
#include "engine/ScaleBy.h"

namespace engine {

Ref<ScaleBy> ScaleBy::create(float duration, float scale) { return create(duration, scale, scale); }

Ref<ScaleBy> ScaleBy::create(float duration, float sx, float sy) { return makeInitialised<ScaleBy>(duration, sx, sy); }

bool ScaleBy::init(float duration, float sx, float sy)
{
    factorX_ = sx;
    factorY_ = sy;
    return ScaleTo::init(duration, sx, sy);
}

Ref<Action> ScaleBy::clone() const { return create(duration_, factorX_, factorY_); }

Ref<Action> ScaleBy::reverse() const
{
    // A factor of 0 has no inverse, so the reverse is empty.
    if (factorX_ == 0 || factorY_ == 0) return {};
    return create(duration_, 1 / factorX_, 1 / factorY_);
}

void ScaleBy::startWithTarget(Node* target)
{
    ScaleTo::startWithTarget(target);
    endX_ = startX_ * factorX_;
    endY_ = startY_ * factorY_;
}

}  // namespace engine
