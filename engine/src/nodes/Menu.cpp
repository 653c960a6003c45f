/*
 * Lays out a menu's items and turns one touch at a time into a press. touchBegan claims a touch
 * that lands on an item, touchMoved shifts the highlight as the finger slides, and touchEnded
 * activates the item still under it. All three find the item through itemForTouch and share
 * tracking_ and selectedItem_, which touchCancelled and onExit clear without a press.
 */
#include "engine/Menu.h"

#include "engine/Director.h"

namespace engine {

Ref<Menu> Menu::create() { return create({}); }

Ref<Menu> Menu::create(const std::vector<Ref<MenuItem>>& items)
{
    Ref<Menu> menu(new Menu());
    if (!menu->initWithItems(items)) return {};
    return menu;
}

bool Menu::initWithItems(const std::vector<Ref<MenuItem>>& items)
{
    if (!Layer::init()) return false;
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(handlerPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    Size win = Director::instance().winSize();
    setPosition(win.width / 2, win.height / 2);
    // Later items get a higher z, so where items overlap the later one is hit first; null entries
    // use up no z.
    int z = 0;
    for (const auto& item : items)
        if (item) addChild(item, z++);
    return true;
}

void Menu::alignItemsVertically(float padding)
{
    // Starting at -padding cancels the gap after the last child. Scaled heights 40 and 20 with
    // padding 10 total 70, so y starts at 35 and the children land at 15 and -25.
    float height = -padding;
    for (const auto& child : children()) height += child->contentSize().height * child->scaleY() + padding;
    float y = height / 2;
    for (const auto& child : children()) {
        float h = child->contentSize().height * child->scaleY();
        child->setPosition(0, y - h / 2);
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontally(float padding)
{
    float width = -padding;
    for (const auto& child : children()) width += child->contentSize().width * child->scaleX() + padding;
    // The row is centred on x = 0, first child leftmost: scaled widths 30 and 50 with padding 10
    // give positions -30 and 20.
    float x = -width / 2;
    for (const auto& child : children()) {
        float w = child->contentSize().width * child->scaleX();
        child->setPosition(x + w / 2, 0);
        x += w + padding;
    }
}

MenuItem* Menu::itemForTouch(const Touch& touch) const
{
    // Topmost item first: reverse drawing order. The touch is brought into the menu's space
    // once, and from there into each item's.
    Vec2 inMenu = convertToNodeSpace(touch.location);
    std::vector<Node*> sorted = sortedChildren();
    for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        Vec2 local = item->parentToNodeTransform().apply(inMenu);
        Size s = item->contentSize();
        if (Rect(0, 0, s.width, s.height).containsPoint(local)) return item;
    }
    return nullptr;
}

bool Menu::touchBegan(Touch& touch)
{
    // A second finger is refused while one is tracked.
    if (tracking_ || !enabled_) return false;
    for (const Node* n = this; n; n = n->parent())
        if (!n->isVisible()) return false;
    MenuItem* item = itemForTouch(touch);
    if (!item) return false;
    selectedItem_ = Ref<MenuItem>(item);
    item->selected();
    tracking_ = true;
    return true;
}

void Menu::touchMoved(Touch& touch)
{
    // Off every item the selection becomes null but tracking goes on, so sliding back onto an item
    // highlights it again.
    if (!tracking_) return;
    MenuItem* item = itemForTouch(touch);
    if (item == selectedItem_.get()) return;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = Ref<MenuItem>(item);
    if (item) item->selected();
}

void Menu::touchEnded(Touch& touch)
{
    if (!tracking_) return;
    tracking_ = false;
    // The local reference keeps the item alive through activate, and the menu's own state is
    // already cleared when the item's action runs.
    Ref<MenuItem> item = std::move(selectedItem_);
    selectedItem_.reset();
    if (item) {
        item->unselected();
        // Only a touch that ends on the item it began on presses it; a menu switched off
        // while the finger was down presses nothing.
        if (enabled_ && item->isEnabled() && item->parent() == this && itemForTouch(touch) == item.get())
            item->activate();
    }
}

void Menu::touchCancelled(Touch& touch)
{
    if (!tracking_) return;
    tracking_ = false;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_.reset();
}

void Menu::onExit()
{
    // Were tracking_ left set here, touchBegan would refuse touches after the menu is entered
    // again.
    if (tracking_) {
        if (selectedItem_) selectedItem_->unselected();
        selectedItem_.reset();
        tracking_ = false;
    }
    Layer::onExit();
}

}  // namespace engine
