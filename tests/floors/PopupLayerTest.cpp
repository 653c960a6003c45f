#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "FloorFixture.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "floors/PopupLayer.h"
#include "state/GameManager.h"

namespace {

/// Stands for a mini-game: holds the picker and hears of the choice.
class ChoosingScreen : public engine::Layer {
public:
    void chose(BaseItem* item) { chosen.push_back(item); }
    std::vector<BaseItem*> chosen;
};

class PopupLayerTest : public FloorFixture {
protected:
    void SetUp() override
    {
        FloorFixture::SetUp();
        screen = engine::makeInitialised<ChoosingScreen>();
        engine::Ref<engine::Scene> scene = engine::Scene::create();
        scene->addChild(screen);
        run(scene);
    }

    template <class Item>
    engine::Ref<PopupLayer> open(const std::vector<engine::Ref<Item>>& items, bool withTarget = true)
    {
        engine::Ref<PopupLayer> popup = withTarget
                                            ? PopupLayer::create(screen.get(), &ChoosingScreen::chose, items)
                                            : PopupLayer::createWith(nullptr, nullptr, {items.begin(), items.end()});
        screen->addChild(popup, 25);
        return popup;
    }

    /// Pitch of the grid: the first eye-drops picture's size plus 20 % and 30 %, whole points.
    static engine::Vec2 pitch()
    {
        engine::Size cell = engine::Sprite::create("PopupLayer/GridItems/Eyedrops/eye_drops_1.png")->contentSize();
        return {std::floor(cell.width * 1.2f), std::floor(cell.height * 1.3f)};
    }

    engine::Ref<ChoosingScreen> screen;
};

}  // namespace

// Every kind of item is laid out three to a row on the eye-drops pitch, from the top-left of
// the window-sized content, whose top is in view when the picker opens.
TEST_F(PopupLayerTest, GridRowsOfThreeForEachKind)
{
    struct Case {
        const char* kind;
        std::vector<engine::Ref<BaseItem>> items;
        int rows;
    };
    GameManager& gm = game();
    std::vector<Case> cases = {
        {"eye drops", {gm.eyeDrops.begin(), gm.eyeDrops.end()}, 2},
        {"bandages", {gm.bandages.begin(), gm.bandages.end()}, 3},
        {"injections", {gm.injections.begin(), gm.injections.end()}, 2},
    };
    engine::Size window = director().winSize();
    engine::Vec2 step = pitch();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        engine::Ref<PopupLayer> popup = open(c.items);
        ASSERT_EQ(popup->gridButtons.size(), c.items.size());
        EXPECT_EQ(popup->windowSize, window);
        EXPECT_EQ(popup->panel->imagePath(), "PopupLayer/background.png");
        EXPECT_EQ(popup->panel->position(), engine::Vec2(window.width / 2, window.height / 2));
        engine::Size view = popup->scrollView->viewSize();
        EXPECT_FLOAT_EQ(view.width, popup->panel->contentSize().width * 0.95f);
        EXPECT_FLOAT_EQ(view.height, popup->panel->contentSize().height * 0.75f);
        EXPECT_EQ(popup->scrollView->direction(), engine::ScrollView::Direction::Vertical);
        EXPECT_EQ(popup->scrollView->container()->contentSize(), window);

        float x0 = std::floor(window.width * 0.05f);
        float y0 = std::floor(window.height - GameManager::getHeightAdjustedPoint(300));
        int lastRow = 0;
        for (std::size_t i = 0; i < c.items.size(); ++i) {
            const engine::MenuItemImage& button = *popup->gridButtons[i];
            EXPECT_EQ(button.imagePath(), c.items[i]->getGridImageName());
            EXPECT_EQ(button.position(),
                      engine::Vec2(x0 + static_cast<float>(i % 3) * step.x, y0 - static_cast<float>(i / 3) * step.y))
                << "item " << i;
            lastRow = static_cast<int>(i / 3);
        }
        EXPECT_EQ(lastRow + 1, c.rows);
        EXPECT_EQ(popup->gridMenu->parent(), popup->scrollView->container());
        EXPECT_EQ(popup->gridMenu->zOrder(), 1);
        EXPECT_EQ(popup->gridMenu->position(), engine::Vec2(std::floor(step.x / 2), std::floor(step.y / 2)));
        EXPECT_EQ(popup->scrollView->contentOffset(), engine::Vec2(0, popup->scrollView->minContainerOffset().y));
        popup->removeFromParent();
    }
}

// The picker slides down from above the window in 1 s with a sine-out easing; a touched variant
// goes to the target once, and the panel rises 1.5 of its heights in 1.5 s and is gone.
TEST_F(PopupLayerTest, ChoiceGoesToTheTargetAndThePickerSlidesAway)
{
    engine::Ref<PopupLayer> popup = open(game().injections);
    float height = director().winSize().height;
    EXPECT_FLOAT_EQ(popup->position().y, height);
    advance(0.5);
    EXPECT_NEAR(popup->position().y, height * (1 - std::sin(0.25f * 3.14159265f)), 1.0f);
    advance(0.5);
    EXPECT_NEAR(popup->position().y, 0, 1e-3f);

    tapNode(*popup->gridButtons[4]);
    ASSERT_EQ(screen->chosen.size(), 1u);
    EXPECT_EQ(screen->chosen[0], game().injections[4].get());

    tapNode(*popup->gridButtons[1]);
    EXPECT_EQ(screen->chosen.size(), 1u) << "a touch while it slides away chooses nothing";

    advance(1.45);
    EXPECT_EQ(popup->parent(), screen.get());
    advance(0.1);
    EXPECT_EQ(popup->parent(), nullptr);
    EXPECT_NEAR(popup->position().y, popup->panel->contentSize().height * 1.5f, 1e-2f);
    EXPECT_EQ(popup->numberOfRunningActions(), 0);
}

// Without a target or a callback a touched variant still slides the picker away.
TEST_F(PopupLayerTest, PickerWithoutTargetStillSlidesAway)
{
    engine::Ref<PopupLayer> popup = open(game().eyeDrops, false);
    advance(1.0);
    tapNode(*popup->gridButtons[0]);
    advance(1.6);
    EXPECT_EQ(popup->parent(), nullptr);
    EXPECT_TRUE(screen->chosen.empty());
}

// A button scrolled out of the view's visible area does not react where the finger finds it.
TEST_F(PopupLayerTest, ButtonScrolledOutOfViewIsIgnored)
{
    engine::Ref<PopupLayer> popup = open(game().bandages);
    advance(1.0);
    engine::ScrollView& view = *popup->scrollView;
    view.setContentOffset(view.maxContainerOffset());
    frame();
    engine::MenuItemImage& hidden = *popup->gridButtons[0];
    ASSERT_FALSE(view.isNodeVisible(&hidden));

    // The menu does not clip its touches to the view, so the button itself must refuse.
    hidden.activate();
    advance(2.0);
    EXPECT_TRUE(screen->chosen.empty());
    EXPECT_EQ(popup->parent(), screen.get());

    // Back at the top the same button works.
    view.setContentOffset(engine::Vec2(0, view.minContainerOffset().y));
    frame();
    ASSERT_TRUE(view.isNodeVisible(&hidden));
    tapNode(hidden);
    ASSERT_EQ(screen->chosen.size(), 1u);
    EXPECT_EQ(screen->chosen[0], game().bandages[0].get());
}

// Entering a scene again builds one grid, not a second one over the first.
TEST_F(PopupLayerTest, EnteringAgainBuildsTheGridOnce)
{
    engine::Ref<PopupLayer> popup = open(game().eyeDrops);
    popup->removeFromParent();
    screen->addChild(popup, 25);
    EXPECT_EQ(popup->gridButtons.size(), 6u);
    EXPECT_EQ(popup->scrollView->container()->children().size(), 1u);
}
