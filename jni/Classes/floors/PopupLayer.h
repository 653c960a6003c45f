#pragma once

#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "state/BaseItem.h"

#include <functional>
#include <vector>

/// The item picker: a panel that slides down from the top of the window with a vertically
/// scrolling grid, three to a row, of the variants of one kind of item (eye drops, bandages,
/// injections). Touching a variant hands its record to the target's callback and slides the
/// panel away, after which the popup removes itself.
///
/// The caller adds the popup to its own scene (the mini-games at z-order 25); the grid is built
/// when the popup enters the running scene. A caller that opens another picker first calls
/// removeFromParentWithAnimation on the old one.
class PopupLayer : public engine::Layer {
public:
    /// Tells the target which item was chosen; bound to a member operation of the target.
    using Callback = std::function<void(engine::Object& target, BaseItem& item)>;

    /// A picker for `items` that calls `callback` on `target` with the chosen item. Target and
    /// callback may both be null: the picker then only slides away. The target is not owned;
    /// it is the screen that holds the picker.
    template <class Target, class Item>
    static engine::Ref<PopupLayer> create(Target* target, void (Target::*callback)(BaseItem*),
                                          const std::vector<engine::Ref<Item>>& items)
    {
        Callback call;
        if (target && callback)
            call = [callback](engine::Object& object, BaseItem& item) {
                (static_cast<Target&>(object).*callback)(&item);
            };
        return createWith(target, std::move(call), {items.begin(), items.end()});
    }
    /// A picker for `items` with a target and callback stored as given (either may be empty).
    static engine::Ref<PopupLayer> createWith(engine::Object* target, Callback callback,
                                              std::vector<engine::Ref<BaseItem>> items);
    /// The bare picker, before target, callback and items are set.
    static engine::Ref<PopupLayer> create();
    static engine::Ref<PopupLayer> layer() { return create(); }

    /// The layer's init; takes the window size and builds the panel and the scroll view.
    bool init() override;
    /// Builds the grid, then slides the popup down from above the window in 1 s (sine out).
    void onEnter() override;
    /// Slides the popup up by 1.5 panel heights in 1.5 s (elastic out) and then removes it.
    void removeFromParentWithAnimation(engine::Object* sender = nullptr);
    /// Removes the popup from its parent, stopping its actions.
    void removeFromParent();

    /// The panel at the window's centre.
    void setBackground();
    /// The vertical, bouncing scroll view on the panel; its content has the window's size.
    void setScrollView();
    /// The grid of items in the scroll view's content, scrolled to the top row.
    void populateScrollView();
    /// A grid button was touched: the callback hears of its item, then the popup slides away.
    /// A button scrolled out of the visible area, or a touch after the choice, is ignored.
    void menuItemCallback(engine::MenuItem& sender);

    static constexpr float slideInSeconds = 1.0f;
    static constexpr float slideOutSeconds = 1.5f;
    static constexpr float slideOutPeriod = 1.5f;
    /// Grid columns.
    static constexpr int columns = 3;

    engine::Size windowSize;
    engine::Ref<engine::Sprite> panel;
    engine::Ref<engine::ScrollView> scrollView;
    /// One per item, in item order.
    std::vector<engine::Ref<engine::MenuItemImage>> gridButtons;
    /// The menu of the grid buttons in the scroll view's content, once built.
    engine::Ref<engine::Menu> gridMenu;
    /// Not owned.
    engine::Object* target = nullptr;
    Callback callback;
    std::vector<engine::Ref<BaseItem>> items;
    /// Set once a variant was chosen; later touches do nothing.
    bool chosen = false;
};
