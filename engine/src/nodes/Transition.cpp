/*
 * Runs a scene that stands between two others and passes the enter, exit, cleanup and visit calls
 * on to them. A repeating tick adds up the elapsed time, and the fraction it gives drives
 * updateTransition and the choice of the scene to show. When the time is up, finish undoes what
 * the effect did to both scenes and hands the incoming one to the Director. The finished flag
 * decides whether leaving this scene also means leaving the incoming one. The fade and the
 * roto-zoom differ only in how they draw and what they change at each step.
 */
#include "engine/Transition.h"

#include <algorithm>
#include <cmath>

#include "engine/Director.h"
#include "engine/Renderer.h"

namespace engine {

// Fails without an incoming scene, or when that scene is the one already running. The outgoing
// scene may be null, which is why later code tests it but not the incoming one.
bool TransitionScene::initWithDuration(float durationSeconds, const Ref<Scene>& incoming)
{
    if (!Scene::init() || !incoming) return false;
    Director& director = Director::instance();
    duration_ = std::max(0.0f, durationSeconds);
    incoming_ = incoming;
    outgoing_ = director.runningScene();
    if (outgoing_.get() == incoming_.get()) return false;
    return true;
}

float TransitionScene::progress() const
{
    // A duration of 0 counts as complete, which also avoids dividing by it.
    if (duration_ <= 0) return 1;
    return static_cast<float>(std::clamp(elapsed_ / duration_, 0.0, 1.0));
}

// Switches at the half: in a transition of 2 seconds, 0.9 elapsed gives 0.45 and the outgoing
// scene, 1.0 gives 0.5 and the incoming one.
Scene* TransitionScene::shownScene() const { return progress() < 0.5f ? outgoingScene() : incomingScene(); }

void TransitionScene::onEnter()
{
    Scene::onEnter();
    if (outgoing_) outgoing_->onExitTransitionDidStart();
    incoming_->onEnter();
    elapsed_ = 0;
    finished_ = false;
    // Puts the effect in its starting state now, so nothing is drawn untouched before the first
    // tick.
    updateTransition(0);
    schedule(
        "transition", [this](float dt) { tick(dt); }, 0);
}

void TransitionScene::tick(float dt)
{
    if (finished_) return;
    elapsed_ += dt;
    // The small margin ends the transition when the summed frame times fall just short of the
    // duration through rounding.
    if (elapsed_ + 1e-6 >= duration_) {
        elapsed_ = duration_;
        updateTransition(1);
        finish();
        return;
    }
    updateTransition(progress());
}

void TransitionScene::finish()
{
    // Set before replaceScene, because onExit and cleanup read it: left false, they would also
    // exit and clean up the scene that is taking over.
    finished_ = true;
    unschedule("transition");
    // Put both scenes back as they were before the effect touched them.
    for (Scene* s : {incoming_.get(), outgoing_.get()}) {
        if (!s) continue;
        s->setVisible(true);
        s->setScale(1);
        s->setRotation(0);
        s->setPosition(0, 0);
    }
    Director::instance().replaceScene(incoming_);
}

void TransitionScene::onExit()
{
    Scene::onExit();
    // The outgoing scene exits only here, not at the start, since it is still drawn during the
    // transition.
    if (outgoing_) {
        outgoing_->onExit();
    }
    // Interrupted by another scene change: the incoming scene never took over.
    if (!finished_) incoming_->onExit();
}

void TransitionScene::cleanup()
{
    Scene::cleanup();
    if (outgoing_) outgoing_->cleanup();
    if (!finished_) incoming_->cleanup();
    outgoing_.reset();
}

void TransitionScene::visit(Renderer& renderer, const VisitState& state)
{
    if (!isVisible()) return;
    drawScenes(renderer, state);
}

void TransitionScene::drawScenes(Renderer& renderer, const VisitState& state)
{
    if (outgoing_) outgoing_->visit(renderer, state);
    incoming_->visit(renderer, state);
}

Ref<TransitionFade> TransitionFade::create(float durationSeconds, const Ref<Scene>& incoming, Color3B color)
{
    Ref<TransitionFade> t(new TransitionFade());
    if (!t->initWithDuration(durationSeconds, incoming)) return {};
    t->color_ = color;
    return t;
}

uint8_t TransitionFade::coverOpacity(float t)
{
    // Rises to full cover at the half and falls again, so the switch of scenes is hidden. At t =
    // 0.25 the cover is 0.5, and 127.5 rounds to 128.
    float cover = t < 0.5f ? t * 2 : (1 - t) * 2;
    return static_cast<uint8_t>(std::lround(std::clamp(cover, 0.0f, 1.0f) * 255));
}

void TransitionFade::drawScenes(Renderer& renderer, const VisitState& state)
{
    if (Scene* shown = shownScene()) shown->visit(renderer, state);
    // The colour drawn over the scene: a quad covering the window.
    Size win = renderer.windowPoints();
    uint8_t alpha = coverOpacity(progress());
    Color4B c{color_.r, color_.g, color_.b, alpha};
    Quad q;
    q.bottomLeft = {0, 0, 0, 0, c};
    q.bottomRight = {win.width, 0, 0, 0, c};
    q.topLeft = {0, win.height, 0, 0, c};
    q.topRight = {win.width, win.height, 0, 0, c};
    renderer.drawQuads(nullptr, BlendFunc::straightAlpha(), ShaderKind::Color, &q, 1);
}

Ref<TransitionRotoZoom> TransitionRotoZoom::create(float durationSeconds, const Ref<Scene>& incoming)
{
    Ref<TransitionRotoZoom> t(new TransitionRotoZoom());
    if (!t->initWithDuration(durationSeconds, incoming)) return {};
    return t;
}

void TransitionRotoZoom::updateTransition(float t)
{
    // Each half: two full turns while the scale runs between 1 and 0.
    Scene* out = outgoingScene();
    Scene* in = incomingScene();
    // At t = 0.25, h is 0.5: the outgoing scene has scale 0.5 and rotation 360. At t = 1 the
    // incoming scene ends at scale 1 and rotation 0.
    if (t < 0.5f) {
        float h = t * 2;
        if (out) {
            out->setScale(1 - h);
            out->setRotation(720 * h);
        }
        in->setScale(0);
    } else {
        float h = (t - 0.5f) * 2;
        in->setScale(h);
        in->setRotation(720 * (1 - h));
        if (out) out->setScale(0);
    }
}

void TransitionRotoZoom::drawScenes(Renderer& renderer, const VisitState& state)
{
    if (Scene* shown = shownScene()) shown->visit(renderer, state);
}

}  // namespace engine
