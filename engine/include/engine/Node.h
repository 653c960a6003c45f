#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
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

    /// Opacity 255 and colour white, tested as the four bytes they are.
    bool untinted() const
    {
        uint32_t bytes;
        std::memcpy(&bytes, reinterpret_cast<const unsigned char*>(this) + offsetof(VisitState, opacity), 4);
        return bytes == 0xffffffffu;
    }
};
static_assert(offsetof(VisitState, color) == offsetof(VisitState, opacity) + 1 && sizeof(Color3B) == 3);

/// Base of everything in the scene graph. A node owns its children; its parent pointer does
/// not own. Positions are in the parent's coordinates (points, y up); rotation and skew in
/// degrees, rotation clockwise.
class Node : public Object {
public:
    static constexpr int invalidTag = -1;

    static Ref<Node> create();
    ~Node() override;
    /// Nodes are made side by side in blocks of their size, so that the children a scene makes
    /// in a row are walked in the order they lie in memory.
    static void* operator new(std::size_t bytes, std::align_val_t alignment);
    static void operator delete(void* node, std::size_t bytes, std::align_val_t alignment) noexcept;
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
    void setPosition(Vec2 position) { position_ = position; }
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
    void setRotation(float degrees)
    {
        rotation_ = degrees;
        updateTurnsOrLeans();
    }
    float skewX() const { return skewX_; }
    float skewY() const { return skewY_; }
    void setSkewX(float degrees)
    {
        skewX_ = degrees;
        updateTurnsOrLeans();
    }
    void setSkewY(float degrees)
    {
        skewY_ = degrees;
        updateTurnsOrLeans();
    }

    // Appearance.
    bool isVisible() const { return visible_; }
    virtual void setVisible(bool visible) { visible_ = visible; }
    uint8_t opacity() const { return opacity_; }
    virtual void setOpacity(uint8_t opacity)
    {
        opacity_ = opacity;
        updateTinted();
    }
    Color3B color() const { return color_; }
    virtual void setColor(Color3B color)
    {
        color_ = color;
        updateTinted();
    }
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
    /// Where this node draws in `root`'s subtree, as a key: keys of two nodes compare
    /// (lexicographically) as the nodes' places in subtreeInDrawOrder. False, with `key` left
    /// unspecified, when the node is not in that subtree or, with `skipHidden`, it or a node
    /// above it (up to `root`) is hidden. Costs the node's depth times its ancestors' child
    /// counts, not the subtree's size.
    bool drawOrderKey(const Node& root, bool skipHidden, std::vector<uint32_t>& key) const;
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

protected:
    /// This node's own transform, opacity and colour under `parent`: what `visit` hands to `draw`.
    void ownVisitState(const VisitState& parent, VisitState& own) const;
    /// Works out the drawing order of every node of the subtree now, as the first walk would: a
    /// scene built ahead then spends none of its first frame on that.
    void prepareDrawOrder() const;

private:
    /// The cached drawing order, made anew after a change of the children.
    const std::shared_ptr<const std::vector<Ref<Node>>>& drawOrder() const;
    void appendInDrawOrder(std::vector<Node*>& out, bool skipHidden) const;
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();
    friend class Sprite;  // draws runs of plain sprites from their fields (SpriteLeaf.h)
    /// Draws `child` under `state`: a leaf plain sprite straight, anything else through `visit`.
    static void visitChild(Node& child, Renderer& renderer, const VisitState& state);
    /// Draws list[first, end) under `state`, runs of plain leaf sprites in one tight loop.
    static void visitRange(const std::vector<Ref<Node>>& list, std::size_t first, std::size_t end, Renderer& renderer,
                           const VisitState& state);
    bool isPlainLeaf() const { return plainLeaf_; }
    /// Called after every change of children_ and of plainSprite_.
    void updatePlainLeaf() { plainLeaf_ = plainSprite_ && children_.empty(); }
    void updateTurnsOrLeans() { turnsOrLeans_ = rotation_ != 0 || skewX_ != 0 || skewY_ != 0; }
    void updateTinted() { tinted_ = opacity_ != 255 || !(color_ == colors::white); }

    // The rest first, then what the walk over the tree reads of a plain node, which a sprite's
    // own drawing fields follow: the drawing fields of a sprite start on a cache line of their
    // own and span two, so that drawing a sprite touches no more lines than it must.
    // The children in drawing order, made when first needed after a change. A visit holds its
    // own handle on it, so a change of the tree during drawing frees nothing being walked.
    mutable std::shared_ptr<const std::vector<Ref<Node>>> drawOrder_;
    std::vector<Ref<Node>> children_;
    Node* parent_ = nullptr;
    void* userData_ = nullptr;  // not owned
    uint64_t orderOfArrival_ = 0;
    int tag_ = invalidTag;
    int zOrder_ = 0;
    float rotation_ = 0;
    float skewX_ = 0, skewY_ = 0;
    bool running_ = false;
    /// Has scheduled a timer or run an action at some time: only then do the scheduler and the
    /// action manager hold anything of it, so entering, leaving and cleaning up skip the others.
    bool everScheduled_ = false;
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;
    /// Set by the sprite's own factories on objects that are exactly a `Sprite` (no subclass
    /// can override their drawing): the walk then draws such a leaf without a virtual call.
    bool plainSprite_ = false;
    uint8_t opacity_ = 255;
    Color3B color_ = colors::white;

    alignas(64) Vec2 position_;
    float scaleX_ = 1, scaleY_ = 1;
    Vec2 anchorPoint_;
    Size contentSize_;
    bool plainLeaf_ = false;  ///< plainSprite_ and no children
    bool visible_ = true;
    bool ignoreAnchorPointForPosition_ = false;
    // Kept by the setters: the walk reads one flag instead of comparing the values.
    bool turnsOrLeans_ = false;  ///< rotation or skew is not zero
    bool tinted_ = false;        ///< opacity is not 255 or colour not white
};

inline void Node::ownVisitState(const VisitState& parent, VisitState& own) const
{
    if (!turnsOrLeans_) [[likely]] {
        // parent.parentToWorld.after(nodeToParentTransform()) written out for a node that
        // neither turns nor leans: the terms multiplied by zero drop (exact for finite values),
        // the rest are the same products summed in the same order.
        const AffineTransform& p = parent.parentToWorld;
        float ax = anchorPoint_.x * contentSize_.width, ay = anchorPoint_.y * contentSize_.height;
        float x = position_.x, y = position_.y;
        if (ignoreAnchorPointForPosition_) {
            x += ax;
            y += ay;
        }
        float tx = x - scaleX_ * ax, ty = y - scaleY_ * ay;
        own.parentToWorld = {p.a * scaleX_,
                             p.b * scaleX_,
                             p.c * scaleY_,
                             p.d * scaleY_,
                             p.a * tx + p.c * ty + p.tx,
                             p.b * tx + p.d * ty + p.ty};
    } else {
        own.parentToWorld = parent.parentToWorld.after(nodeToParentTransform());
    }
    if (!tinted_) {
        // Untinted and opaque, as most nodes are: what comes down passes on unchanged.
        own.opacity = parent.opacity;
        own.color = parent.color;
    } else {
        own.opacity = static_cast<uint8_t>(unsigned(opacity_) * parent.opacity / 255);
        own.color = {static_cast<uint8_t>(unsigned(color_.r) * parent.color.r / 255),
                     static_cast<uint8_t>(unsigned(color_.g) * parent.color.g / 255),
                     static_cast<uint8_t>(unsigned(color_.b) * parent.color.b / 255)};
    }
}

}  // namespace engine
