#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Object.h"

namespace engine {

class Action;
class Renderer;

/// What a parent hands to its children while the tree is drawn.
struct VisitState {
    AffineTransform parentToWorld;
    uint8_t opacity = 255;          ///< the parent's displayed opacity, if the parent cascades it
    Color3B color = colors::white;  ///< the parent's displayed colour, if the parent cascades it
};

/// Base of everything in the scene graph. A node owns its children; its parent pointer does
/// not own. Positions are in the parent's coordinates (points, y up); rotation and skew in
/// degrees, rotation clockwise.
class Node : public Object {
public:
    static constexpr int invalidTag = -1;

    static Ref<Node> create();
    ~Node() override;
    /// Nodes alive in the process (leak and soak checks).
    static long liveCount();
    /// Two-phase construction; subclasses call their base's init first. Returns false on failure.
    virtual bool init() { return true; }
    /// Class name for diagnostics and the automation tree dump.
    virtual const char* className() const { return "Node"; }
    /// Picture file the node draws, empty if none (automation tree dump).
    virtual std::string imagePath() const { return {}; }
    /// Text the node shows, empty if none (automation tree dump).
    virtual std::string text() const { return {}; }
    /// False for nodes that only group (tree dumps print them all the same).
    virtual bool hasText() const { return false; }

    // Geometry.
    Vec2 position() const { return position_; }
    virtual void setPosition(Vec2 position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    /// Anchor as a fraction of the content size; (0.5, 0.5) centres the node on its position.
    Vec2 anchorPoint() const { return anchorPoint_; }
    void setAnchorPoint(Vec2 anchor);
    Vec2 anchorPointInPoints() const
    {
        return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
    }
    Size contentSize() const { return contentSize_; }
    virtual void setContentSize(Size size);
    /// When true the position names the bottom-left corner whatever the anchor (layers, scenes).
    bool ignoresAnchorPointForPosition() const { return ignoreAnchorPointForPosition_; }
    void setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchorPointForPosition_ = ignore; }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    /// Only meaningful when x and y scale agree.
    float scale() const { return scaleX_; }
    void setScale(float scale) { scaleX_ = scaleY_ = scale; }
    void setScaleX(float scale) { scaleX_ = scale; }
    void setScaleY(float scale) { scaleY_ = scale; }
    float rotation() const { return rotation_; }
    void setRotation(float degrees) { rotation_ = degrees; }
    float skewX() const { return skewX_; }
    float skewY() const { return skewY_; }
    void setSkewX(float degrees) { skewX_ = degrees; }
    void setSkewY(float degrees) { skewY_ = degrees; }

    // Appearance.
    bool isVisible() const { return visible_; }
    virtual void setVisible(bool visible) { visible_ = visible; }
    uint8_t opacity() const { return opacity_; }
    virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
    Color3B color() const { return color_; }
    virtual void setColor(Color3B color) { color_ = color; }
    /// When on, children draw with this node's displayed opacity multiplied into theirs.
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeOpacityEnabled(bool enabled) { cascadeOpacity_ = enabled; }
    /// When on, children draw with this node's displayed colour multiplied into theirs.
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    void setCascadeColorEnabled(bool enabled) { cascadeColor_ = enabled; }
    /// Opacity after cascading from the ancestors that cascade theirs.
    uint8_t displayedOpacity() const;
    /// Colour after cascading from the ancestors that cascade theirs.
    Color3B displayedColor() const;

    // Tree.
    /// Adds `child` (which must have no parent) at z-order `z`; among equal z the later one draws on top.
    void addChild(const Ref<Node>& child, int z = 0, int tag = invalidTag);
    /// Removes `child`; with `cleanup` its actions and timers (and those of its subtree) stop.
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    /// First child with `tag`, or null.
    Node* getChildByTag(int tag) const;
    const std::vector<Ref<Node>>& children() const { return children_; }
    /// Children in drawing order: by z, then by insertion.
    std::vector<Node*> sortedChildren() const;
    /// This node and all below it in the order they draw; with `skipHidden`, hidden subtrees
    /// are left out.
    std::vector<Node*> subtreeInDrawOrder(bool skipHidden) const;
    /// The parent (not owning), null at the root.
    Node* parent() const { return parent_; }
    int zOrder() const { return zOrder_; }
    void setZOrder(int z);
    /// Moves `child` to z-order `z` (it draws after the children already at `z`).
    void reorderChild(Node* child, int z);
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    // Transforms.
    AffineTransform nodeToParentTransform() const;
    AffineTransform parentToNodeTransform() const { return nodeToParentTransform().inverse(); }
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(Vec2 worldPoint) const { return worldToNodeTransform().apply(worldPoint); }
    Vec2 convertToWorldSpace(Vec2 nodePoint) const { return nodeToWorldTransform().apply(nodePoint); }
    /// The content rectangle in the parent's coordinates.
    Rect boundingBox() const;
    /// The content rectangle in window coordinates.
    Rect worldBoundingBox() const;

    // Actions. The node runs them while it is part of the running scene.
    /// Starts `action` on this node and returns it (not owning).
    Action* runAction(const Ref<Action>& action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    int numberOfRunningActions() const;

    // Timers. `key` names the timer within this node; scheduling a key again replaces its timer.
    static constexpr unsigned repeatForever = 0xffffffffu;
    /// Calls `callback(elapsedSeconds)` every `intervalSeconds` (0: every frame), first after
    /// `delaySeconds`, `repeat` more times after the first (repeatForever: until unscheduled).
    void schedule(const std::string& key, std::function<void(float)> callback, float intervalSeconds = 0,
                  unsigned repeat = repeatForever, float delaySeconds = 0);
    /// Calls `callback` once after `delaySeconds`.
    void scheduleOnce(const std::string& key, std::function<void(float)> callback, float delaySeconds);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    /// Calls `update(dt)` every frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    void unscheduleAllSelectors();
    /// Per-frame work of a node that called scheduleUpdate; `dt` in seconds, never from a clock.
    virtual void update(float dt) {}

    // Life cycle.
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    /// Stops this node's actions and timers and those of its subtree.
    virtual void cleanup();

    // Drawing.
    /// Draws the subtree: children with negative z, this node, the others.
    virtual void visit(Renderer& renderer, const VisitState& state);
    /// Draws this node alone; `state` carries its own world transform and displayed colour.
    virtual void draw(Renderer& renderer, const VisitState& state) {}

    void* userData() const { return userData_; }
    void setUserData(void* data) { userData_ = data; }

    Node();

private:
    /// The cached drawing order, made anew after a change of the children.
    const std::shared_ptr<const std::vector<Ref<Node>>>& drawOrder() const;
    void appendInDrawOrder(std::vector<Node*>& out, bool skipHidden) const;
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    Vec2 position_;
    Vec2 anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    float skewX_ = 0, skewY_ = 0;
    bool visible_ = true;
    bool ignoreAnchorPointForPosition_ = false;
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;
    bool running_ = false;
    uint8_t opacity_ = 255;
    Color3B color_ = colors::white;
    int zOrder_ = 0;
    int tag_ = invalidTag;
    uint64_t orderOfArrival_ = 0;
    Node* parent_ = nullptr;
    std::vector<Ref<Node>> children_;
    // The children in drawing order, made when first needed after a change. A visit holds its
    // own handle on it, so a change of the tree during drawing frees nothing being walked.
    mutable std::shared_ptr<const std::vector<Ref<Node>>> drawOrder_;
    void* userData_ = nullptr;  // not owned
};

}  // namespace engine
