/*
 * Runs the house ads against scenes, frames and taps: a banner that has to stay on screen across
 * scene changes, and an interstitial that has to keep touches away from whatever lies under it.
 * Both are menus that the shared house ads object puts into the running scene; the banner moves on
 * when that scene is replaced, and the interstitial brings a dimming background with it. Tests
 * show an ad, let frames pass so that it is attached and settled, then read positions, parents and
 * the recorded host calls.
 */
#include <gmock/gmock.h>

#include "AdsTestSupport.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/Transition.h"

using adstest::takeHostCalls;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

const std::string openStore = "EngineActivity.openURL(market://search?q=pub:Tolmo Apps)";

// Records what reaches it, whichever way touches are delivered.
class RecordingLayer : public engine::Layer {
public:
    static engine::Ref<RecordingLayer> create(engine::Layer::TouchMode mode, int* hits)
    {
        engine::Ref<RecordingLayer> layer = engine::makeInitialised<RecordingLayer>();
        // The counter is borrowed and has to outlive the layer. It is set before touches are
        // enabled so that no touch can meet a null pointer.
        layer->hits_ = hits;
        layer->setTouchMode(mode);
        layer->setTouchEnabled(true);
        return layer;
    }
    bool touchBegan(engine::Touch&) override
    {
        ++*hits_;
        return true;
    }
    void touchesBegan(const engine::TouchSet&) override { ++*hits_; }

private:
    int* hits_ = nullptr;
};

class TolmoHouseAdsXTest : public adstest::AdsFixture {
protected:
    TolmoHouseAdsX& houseAds() { return *TolmoHouseAdsX::sharedTolmoHouseAdsX(); }

    engine::Ref<engine::Scene> runScene()
    {
        engine::Ref<engine::Scene> scene = engine::Scene::create();
        director().runWithScene(scene);
        frame();
        return scene;
    }
    void tapAt(engine::Vec2 point) { tap(point.x, point.y); }
    static engine::Vec2 centre(const engine::Rect& r) { return {r.midX(), r.midY()}; }

    engine::Node* bannerItem() { return houseAds().bannerMenu()->children().front().get(); }
    engine::Node* picture() { return houseAds().interstitialMenu()->children().front().get(); }
    // Looks for the menu nested in the picture and returns its first item, or nullptr if the
    // picture has none. Needs an interstitial that is up, since picture() dereferences its menu.
    engine::Node* closeButton()
    {
        for (const auto& child : picture()->children())
            if (auto* menu = dynamic_cast<engine::Menu*>(child.get())) return menu->children().front().get();
        return nullptr;
    }
    // Counts direct children only, so the close button's menu inside the picture is left out.
    int menusIn(engine::Node* scene)
    {
        int count = 0;
        for (const auto& child : scene->children()) count += dynamic_cast<engine::Menu*>(child.get()) != nullptr;
        return count;
    }
};

TEST_F(TolmoHouseAdsXTest, TheBannerSitsCentredOnTheTopEdge)
{
    runScene();
    houseAds().NHA_showHouseBannerAd();
    frame();
    engine::Rect box = bannerItem()->worldBoundingBox();
    engine::Size win = director().winSize();
    EXPECT_GT(box.size.height, 0) << "the banner picture did not load";
    EXPECT_FLOAT_EQ(box.midX(), win.width / 2);
    EXPECT_FLOAT_EQ(box.maxY(), win.height);
}

// Whether or not someone still holds the replaced scene, the banner is in the new one within
// the frame of the change, at the same place.
TEST_F(TolmoHouseAdsXTest, TheBannerFollowsASceneReplacementWithinOneFrame)
{
    for (bool oldSceneHeld : {false, true}) {
        SCOPED_TRACE(oldSceneHeld ? "old scene still held" : "old scene destroyed");
        director().reset();
        engine::Ref<engine::Scene> first = runScene();
        houseAds().NHA_showHouseBannerAd();
        frame();
        ASSERT_EQ(houseAds().bannerMenu()->parent(), first.get());
        engine::Rect before = bannerItem()->worldBoundingBox();
        // Without this handle the old scene dies on replacement while the banner is still in it;
        // with it, the scene lives on and must have lost its menu.
        if (!oldSceneHeld) first.reset();

        engine::Ref<engine::Scene> second = engine::Scene::create();
        director().replaceScene(second);
        frame();
        EXPECT_EQ(houseAds().bannerMenu()->parent(), second.get());
        EXPECT_EQ(bannerItem()->worldBoundingBox(), before);
        if (first) {
            EXPECT_EQ(menusIn(first.get()), 0);
        }
        EXPECT_EQ(menusIn(second.get()), 1);
        // The house ads object is shared by both passes, so the banner has to be taken down before
        // the next.
        houseAds().NHA_hideHouseBannerAd();
    }
}

TEST_F(TolmoHouseAdsXTest, DuringATransitionTheBannerStaysWithTheOutgoingScene)
{
    engine::Ref<engine::Scene> first = runScene();
    houseAds().NHA_showHouseBannerAd();
    frame();
    engine::Ref<engine::Scene> second = engine::Scene::create();
    director().replaceScene(engine::TransitionFade::create(0.5f, second));
    // Halfway through the 0.5 second fade the banner has not moved. The next step brings the total
    // to 0.55, past the end, and by then it is in the new scene.
    advance(0.25);
    EXPECT_EQ(houseAds().bannerMenu()->parent(), first.get());
    advance(0.3);
    EXPECT_EQ(director().runningScene(), second.get());
    EXPECT_EQ(houseAds().bannerMenu()->parent(), second.get());
    EXPECT_EQ(menusIn(first.get()), 0);
}

TEST_F(TolmoHouseAdsXTest, ShowingTheBannerTwiceShowsOneBanner)
{
    engine::Ref<engine::Scene> scene = runScene();
    houseAds().NHA_showHouseBannerAd();
    // The repeat comes once in the same frame and once after a frame has passed; either must leave
    // one menu holding one item.
    houseAds().NHA_showHouseBannerAd();
    frame();
    houseAds().NHA_showHouseBannerAd();
    frame();
    EXPECT_EQ(menusIn(scene.get()), 1);
    EXPECT_EQ(houseAds().bannerMenu()->children().size(), 1u);
}

TEST_F(TolmoHouseAdsXTest, TappingTheBannerOpensTheStoreAndKeepsTheBanner)
{
    engine::Ref<engine::Scene> scene = runScene();
    houseAds().NHA_showHouseBannerAd();
    frame();
    takeHostCalls();
    tapAt(centre(bannerItem()->worldBoundingBox()));
    EXPECT_THAT(takeHostCalls(), ElementsAre(openStore));
    frame();
    EXPECT_EQ(houseAds().bannerMenu()->parent(), scene.get());
}

TEST_F(TolmoHouseAdsXTest, HidingTheBannerRemovesItAndReleasesTheNotificationNode)
{
    engine::Ref<engine::Scene> scene = runScene();
    houseAds().NHA_hideHouseBannerAd();  // nothing shown: nothing happens
    houseAds().NHA_showHouseBannerAd();
    frame();
    // The director's notification node is set while the banner is up and must be null again after
    // the hide.
    EXPECT_NE(director().notificationNode(), nullptr);
    houseAds().NHA_hideHouseBannerAd();
    frame();
    EXPECT_EQ(houseAds().bannerMenu(), nullptr);
    EXPECT_EQ(menusIn(scene.get()), 0);
    EXPECT_EQ(director().notificationNode(), nullptr);
}

// Starts its tests with the interstitial already up and settled over a scene full of touch takers.
// The three of them share one counter, so hitsBeneath staying 0 means that a tap reached neither
// the menu nor a layer.
class HouseInterstitialTest : public TolmoHouseAdsXTest {
protected:
    void SetUp() override
    {
        TolmoHouseAdsXTest::SetUp();
        scene = runScene();
        // What lies beneath: a menu item over the whole window, drawn above everything else in
        // the scene, a layer that takes all touches at once and one that takes them one by one.
        engine::Size win = director().winSize();
        engine::Ref<engine::MenuItem> item = engine::MenuItem::create([this](engine::MenuItem&) { ++hitsBeneath; });
        item->setContentSize(win);
        item->setAnchorPoint({0, 0});
        item->setPosition(0, 0);
        engine::Ref<engine::Menu> menu = engine::Menu::create({item});
        menu->setPosition(0, 0);
        scene->addChild(RecordingLayer::create(engine::Layer::TouchMode::AllAtOnce, &hitsBeneath), 0);
        scene->addChild(RecordingLayer::create(engine::Layer::TouchMode::OneByOne, &hitsBeneath), 0);
        scene->addChild(menu, 80);
        // This control tap proves that the scene does react, so a later count of 0 can be put down
        // to the interstitial. Exactly 1 also shows that the menu keeps the tap from the layers.
        tap(5, 5);
        ASSERT_EQ(hitsBeneath, 1) << "the menu beneath should take a tap while no interstitial is up";
        hitsBeneath = 0;

        houseAds().NHA_showHouseInterstitialAd();
        advance(1.2);
        takeHostCalls();
        ASSERT_GT(picture()->contentSize().width, 0) << "the interstitial picture did not load";
    }
    // True while either part remains, so a test that expects false requires both the menu and the
    // background to be gone.
    bool interstitialShown() { return houseAds().interstitialMenu() || houseAds().interstitialBackground(); }

    engine::Ref<engine::Scene> scene;
    int hitsBeneath = 0;
};

TEST_F(HouseInterstitialTest, ItDimsTheWindowAndSettlesInTheCentre)
{
    TolmoHouseAdsBGX* background = houseAds().interstitialBackground();
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->parent(), scene.get());
    EXPECT_EQ(background->contentSize(), director().winSize());
    EXPECT_EQ(background->color(), (engine::Color3B{0, 0, 0}));
    EXPECT_EQ(background->opacity(), 140);
    EXPECT_EQ(houseAds().interstitialMenu()->parent(), scene.get());
    EXPECT_EQ(houseAds().interstitialMenu()->position(), engine::Vec2(0, 0));
    engine::Rect box = picture()->worldBoundingBox();
    engine::Size win = director().winSize();
    EXPECT_FLOAT_EQ(box.midX(), win.width / 2);
    EXPECT_FLOAT_EQ(box.midY(), win.height / 2);
    // contentSize is unscaled and the world box is as drawn: a picture 500 high has to appear 400
    // high.
    EXPECT_FLOAT_EQ(box.size.height, picture()->contentSize().height * 0.8f);
}

TEST_F(HouseInterstitialTest, ItSlidesInFromAboveTheWindowAndOvershootsOnce)
{
    // SetUp already let the first one settle, so it is taken down and shown again to catch the
    // start, where the menu stands one window height up before the first frame. The minimum is
    // followed frame by frame because the dip below 0 is over by the end.
    houseAds().NHA_hideHouseInterstitialAd();
    houseAds().NHA_showHouseInterstitialAd();
    engine::Menu* menu = houseAds().interstitialMenu();
    EXPECT_EQ(menu->position().y, director().winSize().height);
    float lowest = menu->position().y;
    for (int i = 0; i < 60; ++i) {
        frame();
        lowest = std::min(lowest, menu->position().y);
    }
    EXPECT_LT(lowest, 0) << "the back-out easing should carry it slightly past its place";
    EXPECT_FLOAT_EQ(menu->position().y, 0);
}

TEST_F(HouseInterstitialTest, ATapOutsideThePictureAndCloseButtonReachesNothing)
{
    engine::Rect box = picture()->worldBoundingBox();
    engine::Size win = director().winSize();
    // Two points near opposite window corners and two just 2 units outside the picture, left of it
    // and below it, so a touch area larger than the picture would show.
    for (engine::Vec2 point : {engine::Vec2(5, 5), engine::Vec2(win.width - 5, win.height - 5),
                               engine::Vec2(box.minX() - 2, box.midY()), engine::Vec2(box.midX(), box.minY() - 2)}) {
        tapAt(point);
        EXPECT_EQ(hitsBeneath, 0) << point.x << ", " << point.y;
    }
    EXPECT_THAT(takeHostCalls(), IsEmpty());
    EXPECT_TRUE(interstitialShown());
}

TEST_F(HouseInterstitialTest, TappingThePictureOpensTheStoreAndCloses)
{
    tapAt(centre(picture()->worldBoundingBox()));
    EXPECT_THAT(takeHostCalls(), ElementsAre(openStore));
    EXPECT_FALSE(interstitialShown());
    tap(5, 5);
    EXPECT_EQ(hitsBeneath, 1) << "with the interstitial gone the screen takes touches again";
}

TEST_F(HouseInterstitialTest, TappingTheCloseButtonClosesWithoutOpeningAnything)
{
    engine::Rect close = closeButton()->worldBoundingBox();
    EXPECT_TRUE(picture()->worldBoundingBox().containsPoint(centre(close))) << "the close button lies on the picture";
    tapAt(centre(close));
    // The button lies on the picture, so this tap falls on both; an empty list shows that the
    // picture's own action did not run.
    EXPECT_THAT(takeHostCalls(), IsEmpty());
    EXPECT_FALSE(interstitialShown());
    EXPECT_EQ(hitsBeneath, 0);
}

// A second background would be out of reach of the close button and swallow touches forever.
TEST_F(HouseInterstitialTest, ASecondShowWhileOneIsUpChangesNothing)
{
    houseAds().NHA_showHouseInterstitialAd();
    frame();
    int backgrounds = 0;
    for (const auto& child : scene->children()) backgrounds += dynamic_cast<TolmoHouseAdsBGX*>(child.get()) != nullptr;
    EXPECT_EQ(backgrounds, 1);
    // The second hide finds nothing and must do nothing. The tap then reaches the menu, which a
    // leftover background would prevent.
    houseAds().NHA_hideHouseInterstitialAd();
    houseAds().NHA_hideHouseInterstitialAd();
    tap(5, 5);
    EXPECT_EQ(hitsBeneath, 1);
}

}  // namespace
