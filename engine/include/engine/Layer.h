#pragma once

#include "engine/Node.h"
#include "engine/Touch.h"

namespace engine {

/// A full-window node that can take touches and the device keys. Its position names its
/// bottom-left corner; its content size is the window size.
class Layer : public Node {
public:
    enum class TouchMode { AllAtOnce, OneByOne };

    static Ref<Layer> create();
    bool init() override;
    const char* className() const override { return "Layer"; }

    /// Switches touch delivery on or off. AllAtOnce layers get each event's set of touches,
    /// in drawing order, topmost first; OneByOne layers get single touches by priority.
    bool isTouchEnabled() const { return touchEnabled_; }
    void setTouchEnabled(bool enabled);
    TouchMode touchMode() const { return touchMode_; }
    void setTouchMode(TouchMode mode);
    /// OneByOne only: lower priorities are asked first.
    int touchPriority() const { return touchPriority_; }
    void setTouchPriority(int priority);
    /// OneByOne only: a claimed touch is not passed on to the handlers after this one.
    bool swallowsTouches() const { return swallowsTouches_; }
    void setSwallowsTouches(bool swallows);
    /// Switches delivery of the device back and menu keys on or off.
    bool isKeypadEnabled() const { return keypadEnabled_; }
    void setKeypadEnabled(bool enabled);

    // AllAtOnce delivery.
    virtual void touchesBegan(const TouchSet& touches) {}
    virtual void touchesMoved(const TouchSet& touches) {}
    virtual void touchesEnded(const TouchSet& touches) {}
    virtual void touchesCancelled(const TouchSet& touches) {}
    // OneByOne delivery: return true from touchBegan to claim the touch and get its rest.
    virtual bool touchBegan(Touch& touch) { return false; }
    virtual void touchMoved(Touch& touch) {}
    virtual void touchEnded(Touch& touch) {}
    virtual void touchCancelled(Touch& touch) {}
    // Device keys.
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}

    void onEnter() override;
    void onExit() override;

private:
    void registerTouches();
    void unregisterTouches();

    bool touchEnabled_ = false;
    bool keypadEnabled_ = false;
    bool swallowsTouches_ = true;
    bool touchRegistered_ = false;
    TouchMode touchMode_ = TouchMode::AllAtOnce;
    int touchPriority_ = 0;
};

}  // namespace engine
