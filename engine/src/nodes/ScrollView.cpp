/*
 * Shows a window of viewSize_ onto a larger container and scrolls by moving that container, whose
 * position is the content offset. A touch is first only tracked; past a threshold it becomes a
 * drag and is taken from other claimants. When a drag ends outside the bounds, a scheduled
 * animation eases the content back. Touches, animation and direct calls all write the same
 * container position, so a new touch or a direct offset first stops the animation.
 */
#include "engine/ScrollView.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/Renderer.h"

namespace engine {

namespace {
const std::string animationKey = "ScrollView.animation";
}  // namespace

Ref<ScrollView> ScrollView::create(Size viewSize, const Ref<Node>& container)
{
    Ref<ScrollView> view(new ScrollView());
    if (!view->initWithViewSize(viewSize, container)) return {};
    return view;
}

bool ScrollView::initWithViewSize(Size viewSize, const Ref<Node>& container)
{
    if (!Layer::init()) return false;
    viewSize_ = viewSize;
    // Without a container given, an empty Layer stands in, so initialisation always leaves
    // something to scroll.
    setContainer(container ? container : Ref<Node>(Layer::create()));
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(handlerPriority);
    // Not swallowing: the menu under the finger must see the touch too until it is a drag.
    setSwallowsTouches(false);
    setTouchEnabled(true);
    return true;
}

void ScrollView::setContainer(const Ref<Node>& container)
{
    if (!container) return;
    // A running animation would go on pulling the new container towards the old one's target.
    stopAnimation();
    if (container_) removeChild(container_.get(), true);
    container_ = container;
    // The offset arithmetic needs the position to be the container's bottom-left corner, whatever
    // its anchor.
    container_->setIgnoreAnchorPointForPosition(true);
    container_->setPosition(0, 0);
    addChild(container_);
    // The view's content size is that of the content, not viewSize_. The base setter is used
    // because the override would pass the size straight back to the container.
    Node::setContentSize(container_->contentSize());
}

void ScrollView::setContentSize(Size size)
{
    Node::setContentSize(size);
    if (container_) container_->setContentSize(size);
}

Vec2 ScrollView::contentOffset() const { return container_ ? container_->position() : Vec2(); }

// For a 100 by 100 view and 300 by 300 content, both axes run from -200 to 0. Content only 60 by
// 60 gets x 0 and y 40 as both minimum and maximum, so it rests at the top left. The minimum never
// exceeds the maximum, which std::clamp requires.
Vec2 ScrollView::minContainerOffset() const
{
    if (!container_) return {};
    Size content = container_->contentSize();
    float width = content.width * container_->scaleX(), height = content.height * container_->scaleY();
    return {std::min(0.0f, viewSize_.width - width), viewSize_.height - height};
}

Vec2 ScrollView::maxContainerOffset() const
{
    if (!container_) return {};
    Size content = container_->contentSize();
    float height = content.height * container_->scaleY();
    return {0, std::max(0.0f, viewSize_.height - height)};
}

Vec2 ScrollView::clampToBounds(Vec2 offset) const
{
    Vec2 low = minContainerOffset(), high = maxContainerOffset();
    // Only the axes that scroll are held in: the other stays where the game put it.
    if (direction_ != Direction::Vertical) offset.x = std::clamp(offset.x, low.x, high.x);
    if (direction_ != Direction::Horizontal) offset.y = std::clamp(offset.y, low.y, high.y);
    return offset;
}

Vec2 ScrollView::limitOvershoot(Vec2 offset) const
{
    // A bouncing drag may pull the content at most one view length past its ends.
    Vec2 low = minContainerOffset(), high = maxContainerOffset();
    // With a view of 100 and content of 300, x may go from -300 to 100 during a drag, against -200
    // to 0 at rest.
    if (direction_ != Direction::Vertical)
        offset.x = std::clamp(offset.x, low.x - viewSize_.width, high.x + viewSize_.width);
    if (direction_ != Direction::Horizontal)
        offset.y = std::clamp(offset.y, low.y - viewSize_.height, high.y + viewSize_.height);
    return offset;
}

void ScrollView::setContentOffset(Vec2 offset, bool animated)
{
    if (animated) {
        setContentOffsetInDuration(offset, bounceSeconds);
        return;
    }
    stopAnimation();
    if (container_) container_->setPosition(clampToBounds(offset));
}

void ScrollView::setContentOffsetInDuration(Vec2 offset, float seconds)
{
    if (!container_) return;
    // A duration of zero or less would make the animation divide by it, so the content jumps
    // instead.
    if (seconds <= 0) {
        setContentOffset(offset, false);
        return;
    }
    startAnimation(clampToBounds(offset), seconds);
}

void ScrollView::startAnimation(Vec2 target, float seconds)
{
    // Starts from where the content is now, which may be out of bounds after a bouncing drag.
    animationFrom_ = contentOffset();
    animationTo_ = target;
    animationSeconds_ = seconds;
    animationElapsed_ = 0;
    animating_ = true;
    // Stepped by the scheduler, so it takes game time, not wall-clock time.
    schedule(animationKey, [this](float dt) {
        animationElapsed_ += dt;
        float t = std::min(1.0f, animationElapsed_ / animationSeconds_);
        // Summed frame times can fall a hair short of the duration; the small allowance ends the
        // animation on this step instead of one later.
        if (animationElapsed_ + 1e-6f >= animationSeconds_) t = 1;
        // Halfway through, t = 0.5 gives 1 - 0.125 = 0.875 of the distance.
        float eased = 1 - (1 - t) * (1 - t) * (1 - t);  // fast away, gently in
        if (container_) container_->setPosition(animationFrom_ + (animationTo_ - animationFrom_) * eased);
        if (t >= 1) stopAnimation();
    });
}

void ScrollView::stopAnimation()
{
    if (!animating_) return;
    animating_ = false;
    unschedule(animationKey);
}

Rect ScrollView::viewRectInWorld() const
{
    // Uses viewSize_, since the node's content size covers the whole container.
    return nodeToWorldTransform().applyToRect(Rect(0, 0, viewSize_.width, viewSize_.height));
}

bool ScrollView::isNodeVisible(const Node* node) const
{
    if (!node) return false;
    // Compares upright world boxes only; the visible flags of the node and its ancestors play no
    // part.
    Rect view = viewRectInWorld(), box = node->worldBoundingBox();
    // Strict overlap: a node that only touches the view's edge shows nothing of itself.
    return box.minX() < view.maxX() && view.minX() < box.maxX() && box.minY() < view.maxY() && view.minY() < box.maxY();
}

bool ScrollView::touchBegan(Touch& touch)
{
    // One finger at a time: a second touch is refused while the first is tracked.
    if (tracking_ || !isRunning() || !container_) return false;
    // A view under a hidden ancestor is not drawn, so it must not take touches either.
    for (const Node* n = this; n; n = n->parent())
        if (!n->isVisible()) return false;
    if (!viewRectInWorld().containsPoint(touch.location)) return false;
    stopAnimation();
    tracking_ = true;
    dragging_ = false;
    touchId_ = touch.id;
    // Measured in the view's space, not the container's, because the container moves under the
    // finger.
    touchStartLocal_ = convertToNodeSpace(touch.location);
    offsetAtTouch_ = contentOffset();
    return true;
}

void ScrollView::touchMoved(Touch& touch)
{
    if (!tracking_ || touch.id != touchId_) return;
    Vec2 moved = convertToNodeSpace(touch.location) - touchStartLocal_;
    // Movement across the scroll direction is dropped before the threshold test, so a sideways
    // swipe never starts a vertical drag.
    if (direction_ == Direction::Horizontal) moved.y = 0;
    if (direction_ == Direction::Vertical) moved.x = 0;
    if (!dragging_) {
        if (moved.length() < dragThreshold) return;
        dragging_ = true;
        // From here on the touch scrolls: whatever else claimed it (a menu item) lets go.
        Director::instance().touchDispatcher().takeTouch(this, touch);
    }
    // Each move starts again from the offset at touch down, so rounding does not build up and the
    // content stays under the finger after an overshoot.
    Vec2 offset = offsetAtTouch_ + moved;
    container_->setPosition(bounceable_ ? limitOvershoot(offset) : clampToBounds(offset));
}

void ScrollView::endDrag()
{
    tracking_ = false;
    if (!dragging_) return;
    dragging_ = false;
    Vec2 inside = clampToBounds(contentOffset());
    // With bounds of -200 to 0, content released at x 50 glides back to 0; content already inside
    // gets no animation.
    if (!(inside == contentOffset())) startAnimation(inside, bounceSeconds);
}

void ScrollView::touchEnded(Touch& touch)
{
    if (tracking_ && touch.id == touchId_) endDrag();
}

void ScrollView::touchCancelled(Touch& touch)
{
    if (tracking_ && touch.id == touchId_) endDrag();
}

void ScrollView::visit(Renderer& renderer, const VisitState& state)
{
    if (!isVisible()) return;
    if (!clipping_) {
        Layer::visit(renderer, state);
        return;
    }
    // The clip is the upright world box around the view, so a rotated view clips to its bounding
    // box. The scissor covers the node's own drawing and its children, and each push needs its
    // pop.
    AffineTransform toWorld = state.parentToWorld.after(nodeToParentTransform());
    renderer.pushScissor(toWorld.applyToRect(Rect(0, 0, viewSize_.width, viewSize_.height)));
    Layer::visit(renderer, state);
    renderer.popScissor();
}

void ScrollView::onExit()
{
    // A finger that was down when the view left never ends here; forget it, and leave the
    // content inside its bounds.
    if (dragging_ && container_) container_->setPosition(clampToBounds(contentOffset()));
    // Left set, tracking_ would make touchBegan() refuse touches after the view returns.
    tracking_ = false;
    dragging_ = false;
    Layer::onExit();
}

}  // namespace engine
