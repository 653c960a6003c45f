/*
 * Builds and draws a tree of nodes in which each parent owns its children through Refs and each
 * child points back with a plain parent_. Adding and removing children drives the enter, exit and
 * cleanup calls, and running_ decides whether work handed to the director's scheduler and action
 * manager starts live or paused. Changes to the child list or to a child's z drop the cached draw
 * order, which is rebuilt when next asked for. Drawing walks that order from visit(): children of
 * negative z, the node itself, then the rest, with transform, opacity and colour handed down on
 * the way.
 */
#include "engine/Node.h"

#include <atomic>

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <numbers>

#include "NodeAllocator.h"
#include "SpriteLeaf.h"
#include "engine/Action.h"
#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/Scheduler.h"

namespace engine {

namespace {
// Shared by all parents, so no two siblings hold the same number and equal z always has a definite
// order: the one added or reordered last draws on top.
uint64_t nextOrderOfArrival = 1;
constexpr float degreesToRadians = std::numbers::pi_v<float> / 180.0f;
const std::string updateKey = "\x01update";
}  // namespace

namespace {
// Only a tally: no other data is published through it, so relaxed ordering is enough.
std::atomic<long> liveNodes{0};

// Calls `visit` on each of `children` as they were when the walk began (a child's callback may
// add or remove children). The usual few are held on the stack: a scene entering or leaving
// the screen walks every node with children several times, and a list each cost an allocation.
template <typename Visit>
void forEachOf(const std::vector<Ref<Node>>& children, Visit&& visit)
{
    constexpr std::size_t onStack = 16;
    const std::size_t count = children.size();
    if (count == 0) return;
    if (count > onStack) {
        std::vector<Ref<Node>> list = children;
        for (const Ref<Node>& child : list) visit(*child);
        return;
    }
    // The copies are Refs, so a child that an earlier callback removed is still a live object when
    // its turn comes. With fewer than 16 children the tail holds empty Refs, which is why the loop
    // stops at count and not at the array's end.
    std::array<Ref<Node>, onStack> list;
    std::copy(children.begin(), children.end(), list.begin());
    for (std::size_t i = 0; i < count; ++i) visit(*list[i]);
}
}  // namespace

Node::Node() { liveNodes.fetch_add(1, std::memory_order_relaxed); }

void* Node::operator new(std::size_t bytes, std::align_val_t alignment)
{
    return NodeAllocator::allocate(bytes, static_cast<std::size_t>(alignment));
}

void Node::operator delete(void* node, std::size_t bytes, std::align_val_t alignment) noexcept
{
    // Size and alignment must be the ones given to allocate, because the pool finds the size class
    // from them: 200 bytes round up to a slot of 256, class index 3.
    NodeAllocator::release(node, bytes, static_cast<std::size_t>(alignment));
}

long Node::liveCount() { return liveNodes.load(std::memory_order_relaxed); }

Node::~Node()
{
    liveNodes.fetch_sub(1, std::memory_order_relaxed);
    // Children outlive nothing: tell them their parent is gone before the Refs drop.
    for (auto& child : children_) child->parent_ = nullptr;
    // Nodes that never ran an action or scheduled a callback skip both lookups. Both managers are
    // handed this node's plain pointer, so any new way of registering with them must set
    // everScheduled_ first, or this destructor leaves the entry behind.
    if (!everScheduled_) return;
    Director& director = Director::instance();
    director.actionManager().removeAllActionsFromTarget(this);
    director.scheduler().unscheduleAll(this);
}

Ref<Node> Node::create() { return makeInitialised<Node>(); }

void Node::setAnchorPoint(Vec2 anchor) { anchorPoint_ = anchor; }

void Node::setContentSize(Size size) { contentSize_ = size; }

uint8_t Node::displayedOpacity() const
{
    unsigned value = opacity_;
    // The walk ends at the first ancestor that does not cascade, and nothing above it counts. The
    // node's own flag is not asked, as it governs its children only. Each step truncates: 128
    // under a parent of 128 gives 16384 / 255 = 64.
    for (const Node* p = parent_; p && p->cascadeOpacity_; p = p->parent_) value = value * p->opacity_ / 255;
    return static_cast<uint8_t>(value);
}

Color3B Node::displayedColor() const
{
    unsigned r = color_.r, g = color_.g, b = color_.b;
    for (const Node* p = parent_; p && p->cascadeColor_; p = p->parent_) {
        r = r * p->color_.r / 255;
        g = g * p->color_.g / 255;
        b = b * p->color_.b / 255;
    }
    return {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)};
}

void Node::addChild(const Ref<Node>& child, int z, int tag)
{
    assert(child && "addChild with an empty Ref: did create() fail?");
    assert(!child->parent_ && "addChild: the child already has a parent; remove it first");
    assert(child.get() != this && "addChild: a node cannot be its own child");
    // With asserts compiled out, an empty Ref or a child that already has a parent is ignored,
    // which keeps every node in at most one child list.
    if (!child || child->parent_) return;
    child->zOrder_ = z;
    // Passing invalidTag keeps the tag the child already has.
    if (tag != invalidTag) child->tag_ = tag;
    child->orderOfArrival_ = nextOrderOfArrival++;
    child->parent_ = this;
    children_.push_back(child);
    updatePlainLeaf();
    drawOrder_.reset();
    // A running parent has already had its own enter calls, so a late child gets both here.
    // Otherwise they come when the parent enters. The child is fully linked by now, so its
    // callbacks can use its parent.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::removeChild(Node* child, bool cleanup)
{
    if (!child) return;
    auto it =
        std::find_if(children_.begin(), children_.end(), [child](const Ref<Node>& c) { return c.get() == child; });
    if (it == children_.end()) return;
    Ref<Node> keep = *it;  // stays alive until the exit calls are done
    // The exit calls run while the child is still linked, so its callbacks can still reach the
    // parent.
    if (running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without cleanup the child's actions and callbacks stay registered, paused by onExit, and go
    // on when it enters again.
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
    // The exit calls may have changed the list; find the child again.
    it = std::find_if(children_.begin(), children_.end(), [child](const Ref<Node>& c) { return c.get() == child; });
    if (it != children_.end()) children_.erase(it);
    updatePlainLeaf();
    // The cached order holds Refs of its own: kept any longer, it would go on drawing the removed
    // child and keep it alive.
    drawOrder_.reset();
}

// An unknown tag gives a null child, which removeChild ignores. With duplicate tags only the child
// added first goes.
void Node::removeChildByTag(int tag, bool cleanup) { removeChild(getChildByTag(tag), cleanup); }

void Node::removeAllChildren(bool cleanup)
{
    std::vector<Ref<Node>> old;
    // Emptying the list first lets callbacks change children_ freely: a child added from one of
    // them lands in the new list and is not removed by this loop.
    old.swap(children_);
    updatePlainLeaf();
    drawOrder_.reset();
    for (auto& child : old) {
        if (running_) {
            child->onExitTransitionDidStart();
            child->onExit();
        }
        if (cleanup) child->cleanup();
        child->parent_ = nullptr;
    }
}

void Node::removeFromParent(bool cleanup)
{
    // The parent may hold the last Ref, so this object may be gone when the call returns; touch no
    // member after it.
    if (parent_) parent_->removeChild(this, cleanup);
}

Node* Node::getChildByTag(int tag) const
{
    for (const auto& child : children_)
        if (child->tag_ == tag) return child.get();
    return nullptr;
}

const std::shared_ptr<const std::vector<Ref<Node>>>& Node::drawOrder() const
{
    // A published list is never altered, only replaced, so whoever copies the shared pointer can
    // keep walking it while children come and go.
    if (!drawOrder_) {
        // A leaf shares one empty order; children added in drawing order (the usual case) are
        // not sorted again (the stable sort takes a buffer of its own).
        static const auto none = std::make_shared<const std::vector<Ref<Node>>>();
        if (children_.empty()) return drawOrder_ = none;
        auto before = [](const Ref<Node>& a, const Ref<Node>& b) {
            // Lower z comes first, then earlier arrival: children added with z 0, 0 and -1 are
            // drawn third, first, second.
            if (a->zOrder_ != b->zOrder_) return a->zOrder_ < b->zOrder_;
            return a->orderOfArrival_ < b->orderOfArrival_;
        };
        std::vector<Ref<Node>> sorted(children_);
        if (!std::is_sorted(sorted.begin(), sorted.end(), before))
            std::stable_sort(sorted.begin(), sorted.end(), before);
        drawOrder_ = std::make_shared<const std::vector<Ref<Node>>>(std::move(sorted));
    }
    return drawOrder_;
}

void Node::prepareDrawOrder() const
{
    // Fills the cache of the whole subtree, so later calls of drawOrder() there only read it until
    // the tree changes.
    for (const Ref<Node>& child : *drawOrder()) child->prepareDrawOrder();
}

std::vector<Node*> Node::sortedChildren() const
{
    const std::vector<Ref<Node>>& order = *drawOrder();
    std::vector<Node*> sorted;
    sorted.reserve(order.size());
    for (const auto& child : order) sorted.push_back(child.get());
    return sorted;
}

std::vector<Node*> Node::subtreeInDrawOrder(bool skipHidden) const
{
    std::vector<Node*> out;
    appendInDrawOrder(out, skipHidden);
    return out;
}

bool Node::drawOrderKey(const Node& root, bool skipHidden, std::vector<uint32_t>& key) const
{
    // Each level gives the place among its parent's children in drawing order, with the parent
    // itself between those of negative z and the rest; the last step is the node's own place
    // among its children. Built bottom-up, then turned round.
    key.clear();
    auto ownPlace = [](const Node& node) {
        const std::vector<Ref<Node>>& order = *node.drawOrder();
        uint32_t negative = 0;
        while (negative < order.size() && order[negative]->zOrder_ < 0) ++negative;
        return negative;
    };
    // Keys compare element by element. For a root with children of z -1, 0 and 0 that are leaves,
    // the root's key is 1 and theirs are 0 0, 2 0 and 3 0, which is the drawing order.
    key.push_back(ownPlace(*this));
    const Node* node = this;
    while (node != &root) {
        if (skipHidden && !node->visible_) return false;
        const Node* parent = node->parent_;
        // The top was reached without meeting root, so the node is not in its subtree. On false,
        // key holds a partial, unreversed path and must not be used.
        if (!parent) return false;
        const std::vector<Ref<Node>>& order = *parent->drawOrder();
        auto at = std::find_if(order.begin(), order.end(), [node](const Ref<Node>& n) { return n.get() == node; });
        if (at == order.end()) return false;
        auto index = static_cast<uint32_t>(at - order.begin());
        // Places from the parent's own onward shift by one, which leaves that number to the parent
        // itself.
        key.push_back(node->zOrder_ < 0 ? index : index + 1);
        node = parent;
    }
    if (skipHidden && !root.visible_) return false;
    std::reverse(key.begin(), key.end());
    return true;
}

void Node::appendInDrawOrder(std::vector<Node*>& out, bool skipHidden) const
{
    // A hidden node takes its whole subtree with it, as in visit().
    if (skipHidden && !visible_) return;
    const std::vector<Ref<Node>>& order = *drawOrder();
    std::size_t i = 0;
    for (; i < order.size() && order[i]->zOrder_ < 0; ++i) order[i]->appendInDrawOrder(out, skipHidden);
    out.push_back(const_cast<Node*>(this));
    for (; i < order.size(); ++i) order[i]->appendInDrawOrder(out, skipHidden);
}

void Node::setZOrder(int z)
{
    if (parent_) {
        // Goes through the parent so that its cached order is dropped too. Even an unchanged z
        // gets a new arrival number, which moves the node above siblings of equal z.
        parent_->reorderChild(this, z);
    } else {
        zOrder_ = z;
    }
}

void Node::reorderChild(Node* child, int z)
{
    assert(child && child->parent_ == this && "reorderChild: not a child of this node");
    if (!child || child->parent_ != this) return;
    child->zOrder_ = z;
    child->orderOfArrival_ = nextOrderOfArrival++;
    drawOrder_.reset();
}

AffineTransform Node::nodeToParentTransform() const
{
    // Scale, then skew, then rotate (clockwise), then move the anchor to the position.
    Vec2 anchor = anchorPointInPoints();
    float x = position_.x, y = position_.y;
    if (ignoreAnchorPointForPosition_) {
        x += anchor.x;
        y += anchor.y;
    }
    AffineTransform t{scaleX_, 0, 0, scaleY_, 0, 0};
    // Most nodes neither turn nor lean: no trigonometry for them (the result is the same).
    if (rotation_ != 0 || skewX_ != 0 || skewY_ != 0) {
        // Positive rotation_ turns clockwise while the usual sine and cosine formulas turn the
        // other way, hence the minus.
        float radians = -rotation_ * degreesToRadians;
        float cosR = std::cos(radians), sinR = std::sin(radians);
        float tanX = std::tan(skewX_ * degreesToRadians), tanY = std::tan(skewY_ * degreesToRadians);
        // Linear part: R · K · S with K = [1 tanX; tanY 1].
        t.a = scaleX_ * (cosR - sinR * tanY);
        t.b = scaleX_ * (sinR + cosR * tanY);
        t.c = scaleY_ * (cosR * tanX - sinR);
        t.d = scaleY_ * (sinR * tanX + cosR);
    }
    // Translation so that the anchor lands on (x, y).
    Vec2 moved = t.apply(anchor);
    t.tx = x - moved.x;
    t.ty = y - moved.y;
    return t;
}

AffineTransform Node::nodeToWorldTransform() const
{
    AffineTransform t = nodeToParentTransform();
    // Works outward from the node: each parent's transform applies after those below it, and
    // swapping the two would give another result as soon as a parent turns or scales.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform().after(t);
    return t;
}

Rect Node::boundingBox() const
{
    // Only the node's own content size counts; children reaching beyond it do not widen the box.
    return nodeToParentTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

Rect Node::worldBoundingBox() const
{
    return nodeToWorldTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

Action* Node::runAction(const Ref<Action>& action)
{
    assert(action && "runAction with an empty action");
    if (!action) return nullptr;
    everScheduled_ = true;
    // On a node that is not running the action starts paused, and onEnter resumes it.
    Director::instance().actionManager().addAction(action, this, !running_);
    return action.get();
}

void Node::stopAllActions()
{
    if (everScheduled_) Director::instance().actionManager().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) { Director::instance().actionManager().removeAction(action); }

void Node::stopActionByTag(int tag) { Director::instance().actionManager().removeActionByTag(tag, this); }

Action* Node::getActionByTag(int tag) const
{
    return Director::instance().actionManager().getActionByTag(tag, const_cast<Node*>(this));
}

int Node::numberOfRunningActions() const
{
    return Director::instance().actionManager().numberOfRunningActionsInTarget(const_cast<Node*>(this));
}

void Node::schedule(const std::string& key, std::function<void(float)> callback, float intervalSeconds, unsigned repeat,
                    float delaySeconds)
{
    everScheduled_ = true;
    Director::instance().scheduler().schedule(this, key, std::move(callback), intervalSeconds, repeat, delaySeconds,
                                              !running_);
}

void Node::scheduleOnce(const std::string& key, std::function<void(float)> callback, float delaySeconds)
{
    schedule(key, std::move(callback), 0, 0, delaySeconds);
}

void Node::unschedule(const std::string& key) { Director::instance().scheduler().unschedule(this, key); }

bool Node::isScheduled(const std::string& key) const
{
    return Director::instance().scheduler().isScheduled(const_cast<Node*>(this), key);
}

void Node::scheduleUpdate()
{
    everScheduled_ = true;
    // The callback captures a plain this, so it must be unscheduled before the node dies; the
    // destructor sees to that through everScheduled_.
    Director::instance().scheduler().scheduleUpdate(
        this, [this](float dt) { update(dt); }, 0, !running_);
}

void Node::unscheduleUpdate() { Director::instance().scheduler().unscheduleUpdate(this); }

void Node::unscheduleAllSelectors()
{
    if (everScheduled_) Director::instance().scheduler().unscheduleAll(this);
}

void Node::pauseSchedulerAndActions()
{
    if (!everScheduled_) return;
    Director& director = Director::instance();
    director.scheduler().pauseTarget(this);
    director.actionManager().pauseTarget(this);
}

void Node::resumeSchedulerAndActions()
{
    if (!everScheduled_) return;
    Director& director = Director::instance();
    director.scheduler().resumeTarget(this);
    director.actionManager().resumeTarget(this);
}

void Node::onEnter()
{
    forEachOf(children_, [this](Node& child) {
        // The walk uses a copy of the list, so a child that a sibling's callback has removed or
        // moved meanwhile is skipped here.
        if (child.parent_ == this) child.onEnter();
    });
    resumeSchedulerAndActions();
    running_ = true;
}

void Node::onEnterTransitionDidFinish()
{
    forEachOf(children_, [this](Node& child) {
        if (child.parent_ == this) child.onEnterTransitionDidFinish();
    });
}

void Node::onExitTransitionDidStart()
{
    forEachOf(children_, [this](Node& child) {
        if (child.parent_ == this) child.onExitTransitionDidStart();
    });
}

void Node::onExit()
{
    // The reverse of onEnter: this node stops first, then its children. With running_ already
    // false, work they register on this node starts paused.
    pauseSchedulerAndActions();
    running_ = false;
    forEachOf(children_, [this](Node& child) {
        if (child.parent_ == this) child.onExit();
    });
}

void Node::cleanup()
{
    // Drops the registrations for good, where onExit only pauses them.
    stopAllActions();
    unscheduleAllSelectors();
    forEachOf(children_, [](Node& child) { child.cleanup(); });
}

inline void Node::visitChild(Node& child, Renderer& renderer, const VisitState& state)
{
    if (child.isPlainLeaf()) [[likely]] {
        // The cast rests on isPlainLeaf() alone, so that flag may be set only on Sprites.
        static_cast<Sprite&>(child).visitAsLeaf(renderer, state);
    } else {
        child.visit(renderer, state);
    }
}

void Node::visitRange(const std::vector<Ref<Node>>& list, std::size_t first, std::size_t end, Renderer& renderer,
                      const VisitState& state)
{
    const bool untinted = state.untinted();
    std::size_t i = first;
    while (i < end) {
        if (untinted && list[i]->isPlainLeaf()) {
            // The run writes white vertices, so it needs an untinted parent. It returns the first
            // index it did not handle, at least i + 1 because list[i] is a plain leaf. With a
            // parent node at index 3 of five, it returns 3, that node is visited alone, and a new
            // run starts at 4.
            i = Sprite::drawPlainRun(list.data(), i, end, renderer, state);
        } else {
            visitChild(*list[i], renderer, state);
            ++i;
        }
    }
}

void Node::visit(Renderer& renderer, const VisitState& state)
{
    if (!visible_) return;
    VisitState own;
    ownVisitState(state, own);
    if (children_.empty()) {
        draw(renderer, own);
        return;
    }
    VisitState forChildren;
    forChildren.parentToWorld = own.parentToWorld;
    // Without cascading, children start again from full opacity, even when this node was itself
    // faded by its ancestors; displayedOpacity() stops at the same place.
    forChildren.opacity = cascadeOpacity_ ? own.opacity : 255;
    forChildren.color = cascadeColor_ ? own.color : colors::white;
    // A copy of the pointer, not a reference: a draw or visit that changes the children resets
    // drawOrder_, and this walk still needs its list and the nodes in it.
    std::shared_ptr<const std::vector<Ref<Node>>> order = drawOrder();
    const std::vector<Ref<Node>>& list = *order;
    std::size_t behind = 0;  // children with negative z draw before this node
    while (behind < list.size() && list[behind]->zOrder_ < 0) ++behind;
    visitRange(list, 0, behind, renderer, forChildren);
    draw(renderer, own);
    visitRange(list, behind, list.size(), renderer, forChildren);
}

}  // namespace engine
