/*
 * A window-sized node that takes part in touch dispatch while it is both running and
 * touch-enabled. Entering and leaving the scene, as well as the enable switch, go through
 * registerTouches and unregisterTouches, where touchRegistered_ keeps the layer from being added
 * or removed twice.
 */
#include "engine/Layer.h"

#include "engine/Director.h"

namespace engine {

Ref<Layer> Layer::create() { return makeInitialised<Layer>(); }

bool Layer::init()
{
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::instance().winSize());
    return true;
}

void Layer::registerTouches()
{
    if (touchRegistered_ || !touchEnabled_ || !isRunning()) return;
    Director::instance().touchDispatcher().addHandler(this);
    touchRegistered_ = true;
}

void Layer::unregisterTouches()
{
    if (!touchRegistered_) return;
    Director::instance().touchDispatcher().removeHandler(this);
    touchRegistered_ = false;
}

void Layer::setTouchEnabled(bool enabled)
{
    if (touchEnabled_ == enabled) return;
    // On a layer that is not running only the flag is kept; onEnter registers it later.
    touchEnabled_ = enabled;
    if (enabled)
        registerTouches();
    else
        unregisterTouches();
}

void Layer::setTouchMode(TouchMode mode)
{
    if (touchMode_ == mode) return;
    touchMode_ = mode;
    // Re-register so the dispatcher files the layer under its new mode.
    if (touchRegistered_) {
        unregisterTouches();
        registerTouches();
    }
}

void Layer::setTouchPriority(int priority) { touchPriority_ = priority; }

void Layer::setSwallowsTouches(bool swallows) { swallowsTouches_ = swallows; }

void Layer::setKeypadEnabled(bool enabled) { keypadEnabled_ = enabled; }

void Layer::onEnter()
{
    // Runs first because registerTouches refuses a node that is not running.
    Node::onEnter();
    registerTouches();
}

void Layer::onExit()
{
    unregisterTouches();
    Node::onExit();
}

}  // namespace engine
