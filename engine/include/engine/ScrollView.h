#pragma once

#include "engine/Layer.h"
#include "engine/Menu.h"

namespace engine {

/// A window of `viewSize` points onto a larger container node that a finger drags around.
/// The container's position is the content offset; its bottom-left corner sits at the view's
/// bottom-left at offset (0, 0). Content goes into `container()`. The view takes single touches
/// before menus but lets them through until the finger has moved `dragThreshold` points; then
/// the drag is its own and the menu item under the finger is not pressed. Released past the
/// ends, the content springs back within `bounceSeconds` (when bouncing is on; otherwise it
/// never leaves the bounds). Drawing is clipped to the view where the renderer clips.
class ScrollView : public Layer {
public:
    enum class Direction { Horizontal, Vertical, Both };
    /// Asked before menus (lower priorities are asked first).
    static constexpr int handlerPriority = Menu::handlerPriority - 1;
    /// Points a finger moves before a touch becomes a drag.
    static constexpr float dragThreshold = 8;
    /// Seconds the content takes to spring back inside, and for animated offsets.
    static constexpr float bounceSeconds = 0.2f;

    /// A view of `viewSize` points onto `container`, or onto a new layer of the window's size
    /// when `container` is empty.
    static Ref<ScrollView> create(Size viewSize, const Ref<Node>& container = nullptr);
    bool initWithViewSize(Size viewSize, const Ref<Node>& container);
    const char* className() const override { return "ScrollView"; }

    Size viewSize() const { return viewSize_; }
    void setViewSize(Size size) { viewSize_ = size; }
    /// The scrolled node (owned by the view as its child).
    Node* container() const { return container_.get(); }
    /// Replaces the container; the view's content size becomes the new container's.
    void setContainer(const Ref<Node>& container);
    /// Sets the size of the scrolled content: the container's size (and this node's).
    void setContentSize(Size size) override;

    Direction direction() const { return direction_; }
    void setDirection(Direction direction) { direction_ = direction; }
    /// On: a drag may pull the content past its ends, and it springs back when released.
    bool isBounceable() const { return bounceable_; }
    void setBounceable(bool bounceable) { bounceable_ = bounceable; }
    bool isClippingToBounds() const { return clipping_; }
    void setClippingToBounds(bool clipping) { clipping_ = clipping; }

    /// The container's position in the view's coordinates.
    Vec2 contentOffset() const;
    /// Moves the content, kept within the allowed offsets along the scrolling axes; `animated`
    /// moves it there over `bounceSeconds`.
    void setContentOffset(Vec2 offset, bool animated = false);
    /// Moves the content to `offset` (kept within bounds) over `seconds`.
    void setContentOffsetInDuration(Vec2 offset, float seconds);
    /// The smallest allowed offset: the content's top-right corner at the view's top-right (or,
    /// for content smaller than the view, its top-left corner at the view's top-left).
    Vec2 minContainerOffset() const;
    /// The largest allowed offset: the content's bottom-left corner at the view's bottom-left
    /// (or its top at the view's top for content lower than the view).
    Vec2 maxContainerOffset() const;
    /// True when some of `node`'s bounding box lies inside the view's visible rectangle.
    bool isNodeVisible(const Node* node) const;
    /// The view's rectangle in window points.
    Rect viewRectInWorld() const;
    /// True while a finger drags the content.
    bool isDragging() const { return dragging_; }
    /// True while the content moves to an offset by itself (springing back or animated).
    bool isAnimating() const { return animating_; }

    bool touchBegan(Touch& touch) override;
    void touchMoved(Touch& touch) override;
    void touchEnded(Touch& touch) override;
    void touchCancelled(Touch& touch) override;
    void visit(Renderer& renderer, const VisitState& state) override;
    void onExit() override;

protected:
    ScrollView() = default;

private:
    Vec2 clampToBounds(Vec2 offset) const;
    Vec2 limitOvershoot(Vec2 offset) const;
    void startAnimation(Vec2 target, float seconds);
    void stopAnimation();
    void endDrag();

    Ref<Node> container_;
    Size viewSize_;
    Direction direction_ = Direction::Both;
    bool bounceable_ = true;
    bool clipping_ = true;
    bool tracking_ = false;
    bool dragging_ = false;
    bool animating_ = false;
    int touchId_ = 0;
    Vec2 touchStartLocal_;
    Vec2 offsetAtTouch_;
    Vec2 animationFrom_;
    Vec2 animationTo_;
    float animationSeconds_ = 0;
    float animationElapsed_ = 0;
};

}  // namespace engine
