#include "engine/Director.h"

#include <algorithm>

#include "engine/HttpClient.h"
#include "engine/Layer.h"
#include "engine/ParticleFileCache.h"
#include "engine/Renderer.h"
#include "engine/Services.h"
#include "engine/TextureCache.h"
#include "engine/Transition.h"
#include "text/FontLibrary.h"

namespace engine {

Director& Director::instance() { return Services::current().director(); }

// Starting with a NullRenderer, and never letting setRenderer store null, is what allows mainLoop
// to use renderer_ unchecked.
Director::Director() : renderer_(std::make_unique<NullRenderer>()) { scheduleActionManager(); }

void Director::scheduleActionManager()
{
    // The action manager steps before every other per-frame update.
    scheduler_.scheduleUpdate(
        reinterpret_cast<Object*>(&actionManager_), [this](float dt) { actionManager_.update(dt); }, -1000000);
}

// The first scene is entered at once, inside this call; with a scene already running the change
// waits for mainLoop like any replacement.
void Director::runWithScene(const Ref<Scene>& scene)
{
    if (!scene) return;
    if (runningScene_) {
        replaceScene(scene);
        return;
    }
    nextScene_ = scene;
    setNextScene();
}

// A later call before the swap overwrites the earlier one, so of two scenes asked for in one frame
// only the second is ever entered. Null leaves a waiting scene in place.
void Director::replaceScene(const Ref<Scene>& scene)
{
    if (!scene) return;
    nextScene_ = scene;
}

void Director::setNextScene()
{
    Ref<Scene> next = std::move(nextScene_);
    nextScene_.reset();
    if (!next) return;
    bool nextIsTransition = next->isTransition();
    Ref<Scene> old = runningScene_;
    bool runningIsTransition = old && old->isTransition();
    // A transition ends by handing over its incoming scene, which it has already entered.
    bool handOver = runningIsTransition && static_cast<TransitionScene*>(old.get())->incomingScene() == next.get();
    // A transition takes over the scene it leaves; anything else ends the old scene here.
    if (old && (!nextIsTransition || runningIsTransition)) {
        old->onExitTransitionDidStart();
        old->onExit();
        old->cleanup();
        // Its tree goes at the start of the next frame: this frame has built the new scene.
        retiredScene_ = old;
    }
    runningScene_ = next;
    if (handOver) {
        next->onEnterTransitionDidFinish();
    } else {
        next->onEnter();
        if (!nextIsTransition) next->onEnterTransitionDidFinish();
    }
    touchDispatcher_.setDispatchEnabled(!nextIsTransition);
}

void Director::mainLoop(float dt)
{
    // The screen replaced in the last frame goes now, which costs a frame its node count.
    const bool releasing = retiredScene_ != nullptr;
    retiredScene_.reset();
    // Before the timers, so that a handler sees the frame's state as the timers do.
    HttpClient::instance().dispatchResponses();
    // What the workers finished for a coming screen (pictures, fonts), before the timers that
    // may build it.
    TextureCache::instance().updatePreloads();
    FontLibrary::instance().warmNext();
    if (!paused_) {
        totalTime_ += dt;
        scheduler_.update(dt);
    }
    ++frames_;
    // A frame that changes the screen or lets the last one go costs enough, and so does one of a
    // transition, which draws two screens; any other takes one costly step for what the coming
    // screens listed: a particle file parsed, or else a text drawn.
    if (nextScene_)
        setNextScene();
    else if (!releasing && !(runningScene_ && runningScene_->isTransition()) &&
             !ParticleFileCache::instance().parseNext())
        FontLibrary::instance().drawNextText();

    Renderer& r = *renderer_;
    r.beginFrame(winSize(), frameSize_, clearColor_);
    VisitState root;
    if (runningScene_) runningScene_->visit(r, root);
    if (notificationNode_) notificationNode_->visit(r, root);
    r.endFrame();
}

void Director::pause() { paused_ = true; }

void Director::resume() { paused_ = false; }

// Only records the request: a frame under way is still finished and drawn.
void Director::end(int exitStatus)
{
    ended_ = true;
    exitStatus_ = exitStatus;
}

// The node belongs to no scene, so its enter and exit calls are made here, and it outlives scene
// changes. The old node leaves before the new one enters; null just removes it.
void Director::setNotificationNode(const Ref<Node>& node)
{
    if (notificationNode_) {
        notificationNode_->onExit();
        notificationNode_->cleanup();
    }
    notificationNode_ = node;
    if (notificationNode_) {
        notificationNode_->onEnter();
        notificationNode_->onEnterTransitionDidFinish();
    }
}

void Director::setRenderer(std::unique_ptr<Renderer> renderer)
{
    renderer_ = renderer ? std::move(renderer) : std::make_unique<NullRenderer>();
}

// Example: a finger goes down at x 10, then moves to 14 and to 20. At the last move its record
// says start 10, previous 14, location 20.
void Director::dispatchTouches(TouchDispatcher::Phase phase, const std::vector<Touch>& touches)
{
    // The dispatcher hands out pointers; keep one record per finger across the phases.
    TouchSet set;
    for (const Touch& incoming : touches) {
        auto it = std::find_if(activeTouches_.begin(), activeTouches_.end(),
                               [&](const Touch& t) { return t.id == incoming.id; });
        if (phase == TouchDispatcher::Phase::Began) {
            // A second Began for the same id replaces the stale record, which keeps ids unique in
            // the list.
            if (it != activeTouches_.end()) activeTouches_.erase(it);
            Touch t = incoming;
            t.previousLocation = incoming.location;
            t.startLocation = incoming.location;
            activeTouches_.push_back(t);
        } else {
            if (it == activeTouches_.end()) continue;  // a finger we never saw go down
            it->previousLocation = it->location;
            it->location = incoming.location;
        }
    }
    // Handlers get pointers to these copies, not to activeTouches_, so the list may change during
    // the dispatch. The pointers are taken only once the vector is full, as growing it would move
    // the elements.
    std::vector<Touch> copies;
    for (const Touch& incoming : touches) {
        auto it = std::find_if(activeTouches_.begin(), activeTouches_.end(),
                               [&](const Touch& t) { return t.id == incoming.id; });
        if (it != activeTouches_.end()) copies.push_back(*it);
    }
    for (Touch& t : copies) set.push_back(&t);
    if (phase == TouchDispatcher::Phase::Ended || phase == TouchDispatcher::Phase::Cancelled) {
        for (const Touch& t : copies)
            activeTouches_.erase(std::remove_if(activeTouches_.begin(), activeTouches_.end(),
                                                [&](const Touch& a) { return a.id == t.id; }),
                                 activeTouches_.end());
    }
    if (set.empty()) return;
    Ref<Scene> scene = runningScene_;  // held: a handler may replace it
    touchDispatcher_.dispatch(phase, set, scene.get());
}

void Director::handleTouchesBegin(const std::vector<Touch>& touches)
{
    dispatchTouches(TouchDispatcher::Phase::Began, touches);
}
void Director::handleTouchesMove(const std::vector<Touch>& touches)
{
    dispatchTouches(TouchDispatcher::Phase::Moved, touches);
}
void Director::handleTouchesEnd(const std::vector<Touch>& touches)
{
    dispatchTouches(TouchDispatcher::Phase::Ended, touches);
}
void Director::handleTouchesCancel(const std::vector<Touch>& touches)
{
    dispatchTouches(TouchDispatcher::Phase::Cancelled, touches);
}

// Every keypad-enabled layer gets the key, not just the topmost. Keys are dropped while a
// transition runs, and any key other than Back counts as the menu key.
void Director::handleKey(DeviceKey key)
{
    if (!runningScene_ || runningScene_->isTransition()) return;
    // Topmost first; held, as a key may end or replace what it reaches.
    std::vector<Ref<Layer>> layers;
    std::vector<Node*> order = runningScene_->subtreeInDrawOrder(false);
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        if (auto* layer = dynamic_cast<Layer*>(*it); layer && layer->isKeypadEnabled())
            layers.push_back(Ref<Layer>(layer));
    for (const Ref<Layer>& layer : layers) {
        // Checked again because a layer called earlier in this loop may have removed this one or
        // switched its keypad off.
        if (!layer->isRunning() || !layer->isKeypadEnabled()) continue;
        if (key == DeviceKey::Back)
            layer->keyBackClicked();
        else
            layer->keyMenuClicked();
    }
}

void Director::reset()
{
    // Handlers of a previous run must not reach into the next one.
    HttpClient::instance().reset();
    if (runningScene_) {
        Ref<Scene> old = std::move(runningScene_);
        runningScene_.reset();
        old->onExitTransitionDidStart();
        old->onExit();
        old->cleanup();
    }
    nextScene_.reset();
    retiredScene_.reset();
    if (notificationNode_) {
        notificationNode_->onExit();
        notificationNode_->cleanup();
        notificationNode_.reset();
    }
    actionManager_.removeAllActions();
    scheduler_.unscheduleEverything();
    scheduleActionManager();
    activeTouches_.clear();
    touchDispatcher_.setDispatchEnabled(true);
    totalTime_ = 0;
    frames_ = 0;
    paused_ = false;
    ended_ = false;
    exitStatus_ = 0;
    contentScaleFactor_ = 1;
    frameSize_ = {1280, 768};
}

}  // namespace engine
