/*
 * Shows a sliding panel with a scrolling grid of item pictures and reports the one that is
 * touched. The panel and scroll view are built at init, but the grid waits until the popup enters
 * a scene, so the items can be set in between. Buttons and items are kept in the same order, and
 * the index of the touched button finds the item for the callback. After a choice the popup slides
 * out and takes itself off its parent.
 */
#include "PopupLayer.h"

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/MessageBox.h"
#include "state/GameManager.h"

#include <algorithm>
#include <cstdio>

namespace {
// Every kind of item is laid out on the pitch of this picture.
const char* const pitchPicture = "PopupLayer/GridItems/Eyedrops/eye_drops_1.png";
constexpr int gridMenuZOrder = 1;
}  // namespace

engine::Ref<PopupLayer> PopupLayer::create() { return engine::makeInitialised<PopupLayer>(); }

engine::Ref<PopupLayer> PopupLayer::createWith(engine::Object* target, Callback callback,
                                               std::vector<engine::Ref<BaseItem>> items)
{
    engine::Ref<PopupLayer> popup = create();
    if (!popup) return {};
    popup->target = target;
    popup->callback = std::move(callback);
    popup->items = std::move(items);
    return popup;
}

bool PopupLayer::init()
{
    if (!engine::Layer::init()) return false;
    // The window size comes first because the panel is centred with it, and the panel comes before
    // the scroll view, which is sized from it and added to it.
    windowSize = engine::Director::instance().winSize();
    setContentSize(windowSize);
    setPosition(0, 0);
    setBackground();
    setScrollView();
    return true;
}

void PopupLayer::setBackground()
{
    panel = engine::Sprite::create("PopupLayer/background.png");
    panel->setPosition(windowSize.width / 2, windowSize.height / 2);
    addChild(panel);
}

void PopupLayer::setScrollView()
{
    engine::Size size = panel->contentSize();
    scrollView = engine::ScrollView::create(engine::Size(size.width * 0.95f, size.height * 0.75f));
    // A failed scroll view does not fail init; populateScrollView reports it when the popup enters
    // a scene.
    if (!scrollView) return;
    scrollView->setPosition(GameManager::getWidthAdjustedPoint(15), GameManager::getHeightAdjustedPoint(120));
    scrollView->setDirection(engine::ScrollView::Direction::Vertical);
    scrollView->setBounceable(true);
    panel->addChild(scrollView);
}

void PopupLayer::populateScrollView()
{
    using namespace engine;
    if (!scrollView) {
        char text[256];
        std::snprintf(text, sizeof text, "%s function:%s line:%d", "jni/Classes/PopupLayer", "populateScrollView",
                      __LINE__);
        messageBox(text, "Assert error");
        return;
    }
    // Entering a running scene again builds the grid anew rather than a second one on top.
    if (gridMenu) gridMenu->removeFromParent(true);
    // The buttons of an earlier grid must go too, or the index found in menuItemCallback would no
    // longer match the items.
    gridButtons.clear();

    Size content = scrollView->container()->contentSize();
    int x0 = static_cast<int>(content.width * 0.05f);
    int y0 = static_cast<int>(content.height - GameManager::getHeightAdjustedPoint(300));
    Size cell = Sprite::create(pitchPicture)->contentSize();
    // The pitch is the cell plus a gap of 20% across and 30% down: a picture of 100 by 100 gives
    // steps of 120 and 130.
    int dx = static_cast<int>(cell.width + cell.width * 0.2f);
    int dy = static_cast<int>(cell.height + cell.height * 0.3f);

    std::vector<Ref<MenuItem>> menuItems;
    for (std::size_t i = 0; i < items.size(); ++i) {
        std::string picture = items[i]->getGridImageName();
        Ref<MenuItemImage> button =
            MenuItemImage::create(picture, picture, [this](MenuItem& sender) { menuItemCallback(sender); });
        // Items fill the rows from left to right, and y falls as the row grows. With three
        // columns, item 4 lands in column 1 of row 1, one step right and one step down from the
        // first.
        int column = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
        button->setPosition(static_cast<float>(x0 + column * dx), static_cast<float>(y0 - row * dy));
        gridButtons.push_back(button);
        menuItems.push_back(button);
    }
    gridMenu = Menu::create(menuItems);
    gridMenu->setPosition(static_cast<float>(dx / 2), static_cast<float>(dy / 2));
    scrollView->container()->addChild(gridMenu, gridMenuZOrder);
    scrollView->setContentOffset(Vec2(0, scrollView->minContainerOffset().y), false);
}

void PopupLayer::onEnter()
{
    using namespace engine;
    Layer::onEnter();
    populateScrollView();
    // The popup starts one window height up and moves down by its own height, which init made
    // equal to the window's, so it comes to rest at 0.
    setPosition(0, windowSize.height);
    runAction(EaseSineOut::create(MoveBy::create(slideInSeconds, Vec2(0, -contentSize().height))));
}

void PopupLayer::menuItemCallback(engine::MenuItem& sender)
{
    // A choice is made once: a second touch while the panel slides away would tell the target
    // again and start a second slide.
    if (chosen) return;
    // This return comes before the choice is recorded, so a touch on a hidden button does not use
    // up the picker.
    if (scrollView && !scrollView->isNodeVisible(&sender)) return;
    auto found =
        std::find_if(gridButtons.begin(), gridButtons.end(),
                     [&](const engine::Ref<engine::MenuItemImage>& button) { return button.get() == &sender; });
    if (found == gridButtons.end()) return;
    std::size_t index = static_cast<std::size_t>(found - gridButtons.begin());
    chosen = true;
    // The callback may drop the target's reference to this popup (it opens the next picker).
    engine::Ref<PopupLayer> keep(this);
    // The items can be replaced after the grid was built, hence the bounds check on the index.
    if (target && callback && index < items.size()) callback(*target, *items[index]);
    removeFromParentWithAnimation();
}

void PopupLayer::removeFromParentWithAnimation(engine::Object*)
{
    using namespace engine;
    float rise = panel ? panel->contentSize().height * 1.5f : windowSize.height;
    runAction(Sequence::create(EaseElasticOut::create(MoveBy::create(slideOutSeconds, Vec2(0, rise)), slideOutPeriod),
                               CallFunc::create([this] {
                                   // Leaving the parent may drop the last reference to the popup
                                   // while its own action is still running this callback; the
                                   // local reference keeps it alive until the callback returns.
                                   Ref<PopupLayer> keep(this);
                                   removeFromParent();
                               })));
}

// The base method is named in full because this parameterless one hides it.
void PopupLayer::removeFromParent() { engine::Node::removeFromParent(true); }
