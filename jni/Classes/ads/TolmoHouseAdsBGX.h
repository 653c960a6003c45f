#pragma once

#include "engine/LayerColor.h"
#include "engine/Menu.h"

/// The dimmed background of the house interstitial. It takes every single touch that the
/// interstitial's own menus leave (it asks just before the engine's menus and swallows what it
/// claims), so nothing under the interstitial reacts while it is up.
class TolmoHouseAdsBGX : public engine::LayerColor {
public:
    /// Asked right before the engine's menus; the interstitial's menus ask before it.
    static constexpr int touchPriority = engine::Menu::handlerPriority - 1;

    static engine::Ref<TolmoHouseAdsBGX> create();
    bool init() override;
    const char* className() const override { return "TolmoHouseAdsBGX"; }

    /// Claims every touch.
    bool ccTouchBegan(engine::Touch& touch) { return true; }
    void ccTouchMoved(engine::Touch& touch) {}
    void ccTouchEnded(engine::Touch& touch) {}
    void ccTouchCancelled(engine::Touch& touch) {}

    bool touchBegan(engine::Touch& touch) override { return ccTouchBegan(touch); }
    void touchMoved(engine::Touch& touch) override { ccTouchMoved(touch); }
    void touchEnded(engine::Touch& touch) override { ccTouchEnded(touch); }
    void touchCancelled(engine::Touch& touch) override { ccTouchCancelled(touch); }
};
