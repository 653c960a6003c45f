/*
 * Moves a node's scale on both axes from the values found at the start to fixed ends. The start is
 * read in startWithTarget, so a second run begins from the scale the node then has. ScaleBy
 * replaces the ends once the start is known.
 */
#include "engine/ScaleTo.h"

#include "actions/ActionMath.h"
#include "engine/Node.h"

namespace engine {

Ref<ScaleTo> ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

Ref<ScaleTo> ScaleTo::create(float duration, float sx, float sy) { return makeInitialised<ScaleTo>(duration, sx, sy); }

bool ScaleTo::init(float duration, float sx, float sy)
{
    endX_ = sx;
    endY_ = sy;
    return initWithDuration(duration);
}

Ref<Action> ScaleTo::clone() const { return create(duration_, endX_, endY_); }

void ScaleTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    startX_ = target->scaleX();
    startY_ = target->scaleY();
}

void ScaleTo::update(float t)
{
    if (!target_) return;
    target_->setScaleX(actionmath::lerp(startX_, endX_, t));
    target_->setScaleY(actionmath::lerp(startY_, endY_, t));
}

}  // namespace engine
