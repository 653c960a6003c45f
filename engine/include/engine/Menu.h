#pragma once

#include <vector>

#include "engine/Layer.h"
#include "engine/MenuItem.h"

namespace engine {

/// A layer that holds menu items and presses them. It takes single touches before ordinary
/// layers (priority `handlerPriority`) and swallows every touch it takes. A disabled or
/// hidden menu takes none.
class Menu : public Layer {
public:
    static constexpr int handlerPriority = -128;

    static Ref<Menu> create();
    static Ref<Menu> create(const std::vector<Ref<MenuItem>>& items);
    bool initWithItems(const std::vector<Ref<MenuItem>>& items);
    const char* className() const override { return "Menu"; }

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    void addItem(const Ref<MenuItem>& item, int z = 0, int tag = invalidTag) { addChild(item, z, tag); }
    /// Lines the items up vertically, centred, `padding` points apart.
    void alignItemsVertically(float padding = 5);
    /// Lines the items up horizontally, centred, `padding` points apart.
    void alignItemsHorizontally(float padding = 5);

    bool touchBegan(Touch& touch) override;
    void touchMoved(Touch& touch) override;
    void touchEnded(Touch& touch) override;
    void touchCancelled(Touch& touch) override;
    void onExit() override;

private:
    MenuItem* itemForTouch(const Touch& touch) const;
    bool enabled_ = true;
    bool tracking_ = false;
    Ref<MenuItem> selectedItem_;
};

}  // namespace engine
