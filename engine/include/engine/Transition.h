#pragma once

#include "engine/Scene.h"

namespace engine {

/// A scene that shows the change from the running scene to `incoming` over `duration`
/// seconds; when the time is up, `incoming` becomes the running scene. Touches are off
/// meanwhile.
class TransitionScene : public Scene {
public:
    bool initWithDuration(float durationSeconds, const Ref<Scene>& incoming);
    const char* className() const override { return "TransitionScene"; }
    bool isTransition() const override { return true; }

    Scene* incomingScene() const { return incoming_.get(); }
    Scene* outgoingScene() const { return outgoing_.get(); }
    float duration() const { return duration_; }
    /// Seconds since the transition began.
    float elapsed() const { return static_cast<float>(elapsed_); }
    /// 0 at the start, 1 at the end.
    float progress() const;
    /// The scene on show: the outgoing one in the first half, the incoming one in the second.
    Scene* shownScene() const;

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer& renderer, const VisitState& state) override;

protected:
    /// Sets the look of both scenes for progress `t`.
    virtual void updateTransition(float t) {}
    /// Draws both scenes; the base draws the incoming one over the outgoing one.
    virtual void drawScenes(Renderer& renderer, const VisitState& state);

private:
    void tick(float dt);
    void finish();
    Ref<Scene> incoming_;
    Ref<Scene> outgoing_;
    float duration_ = 0;
    double elapsed_ = 0;
    bool finished_ = false;
};

/// The outgoing scene fades into `color` during the first half, the incoming one out of it
/// during the second.
class TransitionFade : public TransitionScene {
public:
    static Ref<TransitionFade> create(float durationSeconds, const Ref<Scene>& incoming, Color3B color = colors::black);
    const char* className() const override { return "TransitionFade"; }
    Color3B color() const { return color_; }
    /// Opacity of the colour over the scenes at progress `t`: 0 → 255 → 0.
    static uint8_t coverOpacity(float t);

protected:
    void drawScenes(Renderer& renderer, const VisitState& state) override;

private:
    Color3B color_;
};

/// The outgoing scene spins and shrinks away in the first half; the incoming one spins and
/// grows in during the second.
class TransitionRotoZoom : public TransitionScene {
public:
    static Ref<TransitionRotoZoom> create(float durationSeconds, const Ref<Scene>& incoming);
    const char* className() const override { return "TransitionRotoZoom"; }

protected:
    void updateTransition(float t) override;
    void drawScenes(Renderer& renderer, const VisitState& state) override;
};

}  // namespace engine
