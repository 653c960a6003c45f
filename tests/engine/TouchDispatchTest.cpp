/*
 * Checks how touches travel from the director to layers and menus. A recording layer and the menu
 * item callbacks append to one shared list of strings, so the order of that list shows who was
 * asked, who claimed a touch and who was passed over. The fixture empties the list and puts up a
 * fresh scene before a test; the tests then add nodes, send touches through the director and
 * compare the list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"

using namespace engine;

namespace {

// Kept outside the fixture because layers and item callbacks write here without knowing the test.
// It outlives a single test, so SetUp has to clear it.
std::vector<std::string> events;

// Records what reaches it; in one-by-one mode it claims touches inside its content box.
class RecordingLayer : public Layer {
public:
    static Ref<RecordingLayer> create(std::string name, TouchMode mode, int priority = 0, bool swallows = true)
    {
        Ref<RecordingLayer> layer(new RecordingLayer());
        layer->init();
        layer->name = std::move(name);
        layer->setTouchMode(mode);
        layer->setTouchPriority(priority);
        layer->setSwallowsTouches(swallows);
        layer->setTouchEnabled(true);
        return layer;
    }
    // A whole set arrives in one call, so two fingers give one entry, "top began 2", and not two
    // entries.
    void touchesBegan(const TouchSet& touches) override
    {
        events.push_back(name + " began " + std::to_string(touches.size()));
    }
    void touchesEnded(const TouchSet& touches) override
    {
        events.push_back(name + " ended " + std::to_string(touches.size()));
    }
    // The answer is the claims flag alone; the position of the touch is not looked at. The entry
    // is written before answering, so a layer that refuses a touch still shows that it was asked.
    bool touchBegan(Touch&) override
    {
        events.push_back(name + " began");
        return claims;
    }
    void touchEnded(Touch&) override { events.push_back(name + " ended"); }

    std::string name;
    bool claims = true;
};

class TouchDispatchTest : public testsupport::EngineFixture {
protected:
    // The scene pointer is borrowed from the director, which holds the scene; the test keeps no
    // reference of its own.
    void SetUp() override
    {
        EngineFixture::SetUp();
        events.clear();
        director().runWithScene(Scene::create());
        scene = director().runningScene();
    }
    // Ids are the indexes in the list, from 0. The same set is begun and ended with no move
    // between, so the "began" entries of a call all come before its "ended" ones.
    void touchAll(std::vector<Vec2> points)
    {
        std::vector<Touch> set;
        for (std::size_t i = 0; i < points.size(); ++i) set.push_back(Touch{int(i), points[i], {}, {}});
        director().handleTouchesBegin(set);
        director().handleTouchesEnd(set);
    }
    Scene* scene = nullptr;
};

// The callback captures the pointer and not the text, so the name must outlive the item; the
// string literals passed here do.
Ref<MenuItem> itemAt(Vec2 position, Size size, const char* name)
{
    Ref<MenuItem> item = MenuItem::create([name](MenuItem&) { events.push_back(std::string(name) + " pressed"); });
    item->setContentSize(size);
    item->setPosition(position);
    return item;
}

}  // namespace

TEST_F(TouchDispatchTest, AllAtOnceLayersGetTheSetInDrawingOrderTopmostFirst)
{
    Ref<RecordingLayer> bottom = RecordingLayer::create("bottom", Layer::TouchMode::AllAtOnce);
    Ref<RecordingLayer> top = RecordingLayer::create("top", Layer::TouchMode::AllAtOnce);
    Ref<RecordingLayer> middle = RecordingLayer::create("middle", Layer::TouchMode::AllAtOnce);
    scene->addChild(bottom, 0);
    scene->addChild(top, 5);
    scene->addChild(middle, 0);  // same z as bottom, added later: drawn above it
    touchAll({{10, 10}, {20, 20}});
    EXPECT_EQ(events, (std::vector<std::string>{"top began 2", "middle began 2", "bottom began 2", "top ended 2",
                                                "middle ended 2", "bottom ended 2"}));
}

TEST_F(TouchDispatchTest, OneByOneHandlersComeFirstByPriorityAndSwallow)
{
    Ref<RecordingLayer> standard = RecordingLayer::create("standard", Layer::TouchMode::AllAtOnce);
    Ref<RecordingLayer> late = RecordingLayer::create("late", Layer::TouchMode::OneByOne, 10);
    Ref<RecordingLayer> early = RecordingLayer::create("early", Layer::TouchMode::OneByOne, -10, false);
    // The high z order gains the standard layer nothing: one-by-one handlers are asked before it.
    // Among those the lower priority goes first, so -10 precedes 10 although late was added
    // earlier.
    scene->addChild(standard, 100);
    scene->addChild(late);
    scene->addChild(early);
    touchAll({{10, 10}});
    // early claims without swallowing, so late is asked too and swallows: the standard layer gets nothing.
    EXPECT_EQ(events, (std::vector<std::string>{"early began", "late began", "early ended", "late ended"}));

    events.clear();
    // A layer that refuses is still asked but hears no end of that touch. With late out and early
    // not swallowing, the touch now reaches the standard layer.
    late->claims = false;
    touchAll({{10, 10}});
    EXPECT_EQ(events, (std::vector<std::string>{"early began", "late began", "standard began 1", "early ended",
                                                "standard ended 1"}));
}

TEST_F(TouchDispatchTest, LayersWithTouchesOffOrOutsideTheSceneGetNothing)
{
    Ref<RecordingLayer> off = RecordingLayer::create("off", Layer::TouchMode::AllAtOnce);
    off->setTouchEnabled(false);
    // This one has touches on but is not added to the scene, so being enabled is not enough to be
    // reached.
    Ref<RecordingLayer> outside = RecordingLayer::create("outside", Layer::TouchMode::AllAtOnce);
    scene->addChild(off);
    touchAll({{10, 10}});
    EXPECT_TRUE(events.empty());
    off->setTouchEnabled(true);
    touchAll({{10, 10}});
    // The two entries are the began and ended of the layer just switched on; the layer outside the
    // scene would have made it four.
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(TouchDispatchTest, MenuPressesTheItemATouchBeganAndEndedOn)
{
    Ref<Menu> menu = Menu::create({itemAt({100, 100}, {50, 50}, "a"), itemAt({300, 100}, {50, 50}, "b")});
    // With the menu at the origin, the item positions can be read as scene coordinates.
    menu->setPosition(0, 0);
    Ref<RecordingLayer> below = RecordingLayer::create("below", Layer::TouchMode::AllAtOnce);
    scene->addChild(below);
    scene->addChild(menu);

    tap(110, 105);
    EXPECT_EQ(events, (std::vector<std::string>{"a pressed"}));  // swallowed: nothing below

    // Began on a, ended on b: nothing is pressed.
    events.clear();
    // Both calls use id 0, so they are one touch that slides from a to b. The menu claimed it at
    // the start, so the layer below hears nothing of its end either.
    director().handleTouchesBegin({Touch{0, {100, 100}, {}, {}}});
    director().handleTouchesEnd({Touch{0, {300, 100}, {}, {}}});
    EXPECT_TRUE(events.empty());

    // A touch that misses every item goes on to the layers below.
    events.clear();
    tap(600, 600);
    EXPECT_EQ(events, (std::vector<std::string>{"below began 1", "below ended 1"}));
}

TEST_F(TouchDispatchTest, DisabledItemsHiddenMenusAndDisabledMenusTakeNoTouches)
{
    Ref<MenuItem> item = itemAt({100, 100}, {50, 50}, "a");
    Ref<Menu> menu = Menu::create({item});
    menu->setPosition(0, 0);
    Ref<RecordingLayer> below = RecordingLayer::create("below", Layer::TouchMode::AllAtOnce);
    scene->addChild(below);
    scene->addChild(menu);

    struct Case {
        const char* name;
        bool itemEnabled, menuEnabled, menuVisible;
    };
    // A turn switches off one of the three flags and sets the other two again, so nothing carries
    // over from the turn before. The entries of the layer below prove two things at once: the item
    // was not pressed, and the menu did not swallow the touch.
    for (Case c : {Case{"item disabled", false, true, true}, Case{"menu disabled", true, false, true},
                   Case{"menu hidden", true, true, false}}) {
        SCOPED_TRACE(c.name);
        events.clear();
        item->setEnabled(c.itemEnabled);
        menu->setEnabled(c.menuEnabled);
        menu->setVisible(c.menuVisible);
        tap(100, 100);
        EXPECT_EQ(events, (std::vector<std::string>{"below began 1", "below ended 1"}));
    }
}

TEST_F(TouchDispatchTest, AMenuInAHiddenParentTakesNoTouches)
{
    Ref<Node> holder = Node::create();
    Ref<Menu> menu = Menu::create({itemAt({100, 100}, {50, 50}, "a")});
    menu->setPosition(0, 0);
    holder->addChild(menu);
    scene->addChild(holder);
    // The menu's own visible flag stays on here, so it has to be the hidden parent that keeps
    // touches away. Showing the parent again is enough to bring the item back.
    holder->setVisible(false);
    tap(100, 100);
    EXPECT_TRUE(events.empty());
    holder->setVisible(true);
    tap(100, 100);
    EXPECT_EQ(events, (std::vector<std::string>{"a pressed"}));
}

TEST_F(TouchDispatchTest, AnItemThatRemovesItsMenuWhenPressedIsSafe)
{
    Ref<Menu> menu = Menu::create();
    menu->setPosition(0, 0);
    Menu* raw = menu.get();
    // The callback holds a plain pointer, since a counted reference from item to menu would form a
    // ring with the menu's hold on the item. It does not touch the menu after removing it.
    Ref<MenuItem> item = MenuItem::create([raw](MenuItem&) {
        raw->removeFromParent();
        events.push_back("removed");
    });
    item->setContentSize({50, 50});
    item->setPosition(100, 100);
    menu->addItem(item);
    scene->addChild(menu);
    // With the test's own references gone, the tree is what keeps menu and item, so the removal
    // inside the callback can release both while the press is still being handled.
    menu.reset();
    item.reset();
    tap(100, 100);
    EXPECT_EQ(events, (std::vector<std::string>{"removed"}));
    tap(100, 100);
    EXPECT_EQ(events.size(), 1u);
}
