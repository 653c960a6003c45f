#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "RecordingRenderer.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"

using namespace engine;

// A view of 300 x 200 points at (100, 100) in the window onto content 300 x 600 high, with one
// 80 x 40 item in a menu inside it.
class ScrollViewTest : public testsupport::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        scene = Scene::create();
        director().runWithScene(scene);
        view = ScrollView::create(Size(300, 200));
        view->setPosition(100, 100);
        view->setDirection(ScrollView::Direction::Vertical);
        view->setContentSize(Size(300, 600));
        item = MenuItem::create([this](MenuItem&) { ++presses; });
        item->setContentSize(Size(80, 40));
        item->setPosition(150, 500);  // near the content's top
        Ref<Menu> menu = Menu::create({item});
        menu->setPosition(0, 0);
        view->container()->addChild(menu, 1);
        scene->addChild(view);
        // Show the top of the content: the item's centre is then at (250, 200) in the window.
        view->setContentOffset({0, view->minContainerOffset().y});
    }

    void touch(TouchDispatcher::Phase phase, Vec2 at)
    {
        Touch t;
        t.id = 3;
        t.location = at;
        if (phase == TouchDispatcher::Phase::Began) director().handleTouchesBegin({t});
        if (phase == TouchDispatcher::Phase::Moved) director().handleTouchesMove({t});
        if (phase == TouchDispatcher::Phase::Ended) director().handleTouchesEnd({t});
    }
    // Finger down at `from`, moved to `to` in `steps` moves, optionally lifted.
    void drag(Vec2 from, Vec2 to, int steps = 5, bool lift = true)
    {
        touch(TouchDispatcher::Phase::Began, from);
        for (int i = 1; i <= steps; ++i) touch(TouchDispatcher::Phase::Moved, from + (to - from) * (float(i) / steps));
        if (lift) touch(TouchDispatcher::Phase::Ended, to);
    }
    // The item's centre in the window.
    Vec2 itemCentre() const { return item->convertToWorldSpace({40, 20}); }

    Ref<Scene> scene;
    Ref<ScrollView> view;
    Ref<MenuItem> item;
    int presses = 0;
};

TEST_F(ScrollViewTest, OffsetsStayWithinTheContentsBounds)
{
    EXPECT_EQ(view->minContainerOffset(), Vec2(0, -400));
    EXPECT_EQ(view->maxContainerOffset(), Vec2(0, 0));
    EXPECT_EQ(view->contentOffset(), Vec2(0, -400));
    EXPECT_EQ(view->container()->contentSize(), Size(300, 600));

    view->setContentOffset({0, -1000});
    EXPECT_EQ(view->contentOffset(), Vec2(0, -400));
    view->setContentOffset({0, 250});
    EXPECT_EQ(view->contentOffset(), Vec2(0, 0));

    view->setContentOffset({0, -300}, true);
    EXPECT_TRUE(view->isAnimating());
    EXPECT_EQ(view->contentOffset(), Vec2(0, 0));
    frame();
    EXPECT_LT(view->contentOffset().y, 0);
    EXPECT_GT(view->contentOffset().y, -300);
    advance(ScrollView::bounceSeconds);
    EXPECT_FALSE(view->isAnimating());
    EXPECT_EQ(view->contentOffset(), Vec2(0, -300));

    // Content lower than the view rests against its top.
    view->setContentSize(Size(200, 50));
    EXPECT_EQ(view->minContainerOffset(), Vec2(0, 150));
    EXPECT_EQ(view->maxContainerOffset(), Vec2(0, 150));
    view->setContentOffset({0, 0});
    EXPECT_EQ(view->contentOffset(), Vec2(0, 150));
}

TEST_F(ScrollViewTest, ADragScrollsAlongTheViewsDirectionOnly)
{
    drag({250, 150}, {290, 250});
    EXPECT_EQ(view->contentOffset(), Vec2(0, -300));
    EXPECT_FALSE(view->isDragging());
    EXPECT_FALSE(view->isAnimating());

    view->setDirection(ScrollView::Direction::Horizontal);
    view->setContentSize(Size(900, 200));
    view->setContentOffset({0, 0});
    drag({300, 200}, {150, 260});
    EXPECT_EQ(view->contentOffset(), Vec2(-150, 0));

    // A drag that starts outside the view moves nothing.
    drag({50, 200}, {10, 200});
    EXPECT_EQ(view->contentOffset(), Vec2(-150, 0));
}

TEST_F(ScrollViewTest, ATapPressesTheItemButADragFromItDoesNot)
{
    Vec2 at = itemCentre();
    ASSERT_TRUE(view->viewRectInWorld().containsPoint(at));
    tap(at.x, at.y);
    EXPECT_EQ(presses, 1);

    // A wobble under the drag threshold is still a tap.
    drag(at, at + Vec2(0, ScrollView::dragThreshold / 2), 2);
    EXPECT_EQ(presses, 2);
    EXPECT_EQ(view->contentOffset(), Vec2(0, -400));

    // Down on the item, then a drag: the content scrolls, the item lets go unpressed, even when
    // the finger comes back to it before lifting.
    drag(at, at + Vec2(0, 12), 1, false);
    EXPECT_TRUE(view->isDragging());
    EXPECT_FALSE(item->isSelected());
    EXPECT_EQ(view->contentOffset(), Vec2(0, -388));
    touch(TouchDispatcher::Phase::Moved, at);
    EXPECT_FALSE(item->isSelected());
    touch(TouchDispatcher::Phase::Ended, at);
    EXPECT_EQ(presses, 2);
    EXPECT_EQ(view->contentOffset(), Vec2(0, -400));
}

TEST_F(ScrollViewTest, ReleasedPastAnEndTheContentSpringsBack)
{
    view->setContentOffset({0, -20});
    drag({250, 250}, {250, 150});  // pulls the content 100 points down, past its bottom end
    EXPECT_EQ(view->contentOffset(), Vec2(0, -120));
    drag({250, 150}, {250, 350});
    EXPECT_GT(view->contentOffset().y, 0);
    EXPECT_TRUE(view->isAnimating());
    advance(ScrollView::bounceSeconds / 2);
    EXPECT_GT(view->contentOffset().y, 0);
    advance(ScrollView::bounceSeconds / 2);
    EXPECT_EQ(view->contentOffset(), Vec2(0, 0));
    EXPECT_FALSE(view->isAnimating());

    // Without bouncing the content never leaves its bounds.
    view->setBounceable(false);
    drag({250, 150}, {250, 350}, 5, false);
    EXPECT_EQ(view->contentOffset(), Vec2(0, 0));
    touch(TouchDispatcher::Phase::Ended, {250, 350});
    EXPECT_FALSE(view->isAnimating());
}

TEST_F(ScrollViewTest, NodesOutsideTheVisibleAreaAreNotVisible)
{
    EXPECT_TRUE(view->isNodeVisible(item.get()));
    view->setContentOffset({0, 0});  // the bottom of the content shows; the item is far above
    EXPECT_FALSE(view->isNodeVisible(item.get()));
    // 20 points of its 40 inside the top edge.
    view->setContentOffset({0, -300});
    EXPECT_TRUE(view->isNodeVisible(item.get()));
    view->setContentOffset({0, -280});  // its bottom edge on the view's top edge
    EXPECT_FALSE(view->isNodeVisible(item.get()));
    EXPECT_FALSE(view->isNodeVisible(nullptr));
}

TEST_F(ScrollViewTest, ContentIsClippedToTheViewRectangle)
{
    auto recording = std::make_unique<testsupport::RecordingRenderer>();
    testsupport::RecordingRenderer* renderer = recording.get();
    director().setRenderer(std::move(recording));
    Image image;
    image.assign(10, 10, std::vector<uint8_t>(400, 255));
    Ref<Sprite> inside = Sprite::createWithTexture(Texture2D::createWithImage(std::move(image)));
    view->container()->addChild(inside);
    Ref<Sprite> outside = Sprite::createWithTexture(inside->texture() ? Ref<Texture2D>(inside->texture()) : nullptr);
    outside->setPosition(5, 5);
    scene->addChild(outside);

    frame();
    ASSERT_EQ(renderer->batches.size(), 2u);
    EXPECT_TRUE(renderer->batches[0].clipped);
    EXPECT_EQ(renderer->batches[0].scissor, Rect(100, 100, 300, 200));
    EXPECT_FALSE(renderer->batches[1].clipped);

    view->setClippingToBounds(false);
    frame();
    EXPECT_FALSE(renderer->batches[0].clipped);
    director().setRenderer(nullptr);
}
