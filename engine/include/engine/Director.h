#pragma once

#include <functional>
#include <memory>

#include "engine/ActionManager.h"
#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/Touch.h"
#include "engine/TouchDispatcher.h"

namespace engine {

class Renderer;

/// The device keys.
enum class DeviceKey { Back, Menu };

/// Runs scenes and steps the engine. The host calls `mainLoop(dt)` once a frame; nothing in
/// the engine reads a clock.
class Director {
public:
    static Director& instance();

    /// Runs the first scene (no transition).
    void runWithScene(const Ref<Scene>& scene);
    /// Replaces the running scene at the safe point of the current or next frame (after the
    /// timers and actions, before drawing). The old scene exits and is cleaned up there; the
    /// director lets go of it at the start of the next frame, so that the frame that builds the
    /// new scene does not also take the old one down.
    void replaceScene(const Ref<Scene>& scene);
    /// The scene being run: a transition scene while one runs. Null before the first.
    Scene* runningScene() const { return runningScene_.get(); }
    /// The scene that will replace the running one at the next safe point, or null.
    Scene* nextScene() const { return nextScene_.get(); }

    /// One frame: timers and actions advance by `dt` seconds (unless paused), a pending scene
    /// change takes effect, and the running scene and the notification node are drawn.
    void mainLoop(float dt);
    /// Game time: the sum of every unpaused dt.
    double totalTime() const { return totalTime_; }
    /// Number of frames run.
    uint64_t frameCount() const { return frames_; }

    /// Stops timers, actions and scene updates; frames still draw.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }

    /// Asks the host to end the application with `exitStatus`.
    void end(int exitStatus = 0);
    bool hasEnded() const { return ended_; }
    int exitStatus() const { return exitStatus_; }

    /// Surface size in pixels; with no design resolution the window size in points is the same.
    void setFrameSize(Size pixels) { frameSize_ = pixels; }
    Size frameSize() const { return frameSize_; }
    Size winSize() const { return frameSize_; }
    /// Pixels per point of the pictures: a picture p pixels wide is p ÷ factor points wide.
    float contentScaleFactor() const { return contentScaleFactor_; }
    void setContentScaleFactor(float factor) { contentScaleFactor_ = factor; }

    /// A node drawn after every frame's scene, outside it (banners and the like). Its enter and
    /// exit follow the director's life, not the scenes'.
    void setNotificationNode(const Ref<Node>& node);
    Node* notificationNode() const { return notificationNode_.get(); }

    Scheduler& scheduler() { return scheduler_; }
    ActionManager& actionManager() { return actionManager_; }
    TouchDispatcher& touchDispatcher() { return touchDispatcher_; }

    /// The backend that draws frames; a NullRenderer until the host sets another.
    Renderer& renderer() { return *renderer_; }
    void setRenderer(std::unique_ptr<Renderer> renderer);
    /// Colour the frame is cleared to.
    void setClearColor(Color4F color) { clearColor_ = color; }

    // Input from the host, in window points with the origin at the bottom-left.
    void handleTouchesBegin(const std::vector<Touch>& touches);
    void handleTouchesMove(const std::vector<Touch>& touches);
    void handleTouchesEnd(const std::vector<Touch>& touches);
    void handleTouchesCancel(const std::vector<Touch>& touches);
    /// Delivers a device key to every keypad-enabled layer of the running scene, topmost first.
    void handleKey(DeviceKey key);

    /// Ends every scene and forgets all state (tests; the host at exit).
    void reset();

private:
    friend class Services;  // the one owner that makes it
    Director();
    void setNextScene();
    void scheduleActionManager();
    void dispatchTouches(TouchDispatcher::Phase phase, const std::vector<Touch>& touches);

    Ref<Scene> runningScene_;
    Ref<Scene> nextScene_;
    Ref<Scene> retiredScene_;  // ended in the last frame, released at the start of the next
    Ref<Node> notificationNode_;
    Scheduler scheduler_;
    ActionManager actionManager_;
    TouchDispatcher touchDispatcher_;
    std::unique_ptr<Renderer> renderer_;
    std::vector<Touch> activeTouches_;
    Color4F clearColor_{0, 0, 0, 1};
    Size frameSize_{1280, 768};
    float contentScaleFactor_ = 1;
    double totalTime_ = 0;
    uint64_t frames_ = 0;
    bool paused_ = false;
    bool ended_ = false;
    int exitStatus_ = 0;
};

}  // namespace engine
