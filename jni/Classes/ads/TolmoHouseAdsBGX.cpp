/*
 * Sets up a window-sized, fully transparent black layer that takes touches one at a time and
 * swallows them; its user sets the visible opacity.
 */
#include "TolmoHouseAdsBGX.h"

#include "engine/Director.h"

engine::Ref<TolmoHouseAdsBGX> TolmoHouseAdsBGX::create() { return engine::makeInitialised<TolmoHouseAdsBGX>(); }

bool TolmoHouseAdsBGX::init()
{
    if (!initWithColor(engine::Color4B{0, 0, 0, 0}, engine::Director::instance().winSize())) return false;
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(touchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}
