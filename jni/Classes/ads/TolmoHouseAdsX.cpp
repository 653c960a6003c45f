/*
 * Puts the banner and the interstitial on screen and takes them down. Showing the banner only
 * builds its menu and registers this node for a visit each frame; visit then places the menu in
 * the running scene and moves it on when scenes change. The interstitial is added straight to the
 * scene running at that moment, as a background with a menu above it. The member references tell
 * whether an ad is up, so hiding must reset them before it can be shown anew.
 */
#include "TolmoHouseAdsX.h"

#include "bridge/HostBridge.h"
#include "engine/Director.h"
#include "engine/Easings.h"
#include "engine/MoveTo.h"
#include "engine/Scene.h"
#include "engine/SharedNotificationNode.h"
#include "engine/Sprite.h"

namespace {

engine::Ref<TolmoHouseAdsX>& theHouseAds()
{
    // The reference lives on the heap and is never freed, so no destructor runs at exit, when
    // engine objects it relies on may already be gone.
    static auto* instance = new engine::Ref<TolmoHouseAdsX>();
    return *instance;
}

}  // namespace

TolmoHouseAdsX* TolmoHouseAdsX::sharedTolmoHouseAdsX()
{
    engine::Ref<TolmoHouseAdsX>& instance = theHouseAds();
    if (!instance) instance = engine::makeInitialised<TolmoHouseAdsX>();
    return instance.get();
}

void TolmoHouseAdsX::resetForTests()
{
    engine::Ref<TolmoHouseAdsX>& instance = theHouseAds();
    if (instance) {
        // Both ads come down before the instance is replaced, because their menu callbacks hold a
        // bare pointer to it.
        instance->NHA_hideHouseBannerAd();
        instance->NHA_hideHouseInterstitialAd();
    }
    instance = engine::makeInitialised<TolmoHouseAdsX>();
}

void TolmoHouseAdsX::NHA_showHouseBannerAd()
{
    engine::Ref<engine::MenuItemImage> item = engine::MenuItemImage::create(
        bannerPicture, bannerPicture, [this](engine::MenuItem& sender) { NHA_BannerClicked(sender); });
    engine::Size win = engine::Director::instance().winSize();
    // In a 640 by 960 window a picture 100 high is placed at (320, 910).
    if (item) item->setPosition(win.width * 0.5f, win.height - item->contentSize().height * 0.5f);
    // If a banner exists, its menu is kept and the new item is simply dropped. If the picture
    // could not be made and there is no menu, nothing is attached.
    if (!bannerMenu_ && item) bannerMenu_ = engine::Menu::create({item});
    if (!bannerMenu_) return;
    bannerMenu_->setPosition(0, 0);
    engine::SharedNotificationNode::attach(engine::Ref<engine::Node>(this));
}

void TolmoHouseAdsX::NHA_hideHouseBannerAd()
{
    engine::SharedNotificationNode::detach(this);
    if (!bannerMenu_) return;
    bannerMenu_->removeFromParent(true);
    bannerMenu_.reset();
}

void TolmoHouseAdsX::visit(engine::Renderer& renderer, const engine::VisitState& state)
{
    if (!bannerMenu_) return;
    engine::Scene* scene = engine::Director::instance().runningScene();
    // While a transition runs the banner stays with the scene it is in; a transition does not
    // draw children of its own, so one without a scene waits for the scene that follows.
    if (!scene || scene->isTransition()) return;
    // A scene that has ended but is still held by someone would keep the banner off screen:
    // the banner moves on as soon as its scene is no longer running.
    if (bannerMenu_->parent() && bannerMenu_->isRunning()) return;
    // False because the banner is only moving house; hiding passes true. The member reference
    // keeps the menu alive between the two parents.
    bannerMenu_->removeFromParent(false);
    scene->addChild(bannerMenu_, 0);
}

void TolmoHouseAdsX::NHA_showHouseInterstitialAd()
{
    engine::Director& director = engine::Director::instance();
    engine::Scene* scene = director.runningScene();
    // One interstitial at a time: a second background would be out of reach of the hide and
    // would swallow every touch for good.
    if (!scene || interstitialBackground_ || interstitialMenu_) return;
    engine::Size win = director.winSize();

    // Everything is built before the scene is touched, so a picture that fails to load leaves
    // neither a lone background nor a set member behind.
    engine::Ref<TolmoHouseAdsBGX> background = TolmoHouseAdsBGX::create();
    if (!background) return;
    background->setContentSize(win);
    background->setColor({0, 0, 0});
    // 140 of 255, so the scene below shows through at a little under half strength.
    background->setOpacity(140);

    engine::Ref<engine::MenuItemImage> picture =
        engine::MenuItemImage::create(interstitialPicture, interstitialPicture,
                                      [this](engine::MenuItem& sender) { NHA_InterstitialClicked(sender); });
    engine::Ref<engine::MenuItemImage> close = engine::MenuItemImage::create(
        closePicture, closePicture, [this](engine::MenuItem& sender) { NHA_CrossClicked(sender); });
    engine::Ref<engine::Sprite> badge = engine::Sprite::create(storeBadgePicture);
    if (!picture || !close || !badge) return;

    picture->setPosition(win.width * 0.5f, win.height * 0.5f);
    picture->setScaleX(1.0f);
    picture->setScaleY(0.8f);
    // Children of the picture are placed in its own, unscaled coordinates.
    engine::Size pictureSize = picture->contentSize();
    engine::Size closeSize = close->contentSize();
    // With a picture of 600 by 900 and a button of 50 by 50 this gives (570, 870). The picture's
    // vertical scale of 0.8 then applies to the button and the badge too.
    close->setPosition(pictureSize.width - closeSize.width * 0.6f, pictureSize.height - closeSize.height * 0.6f);
    engine::Ref<engine::Menu> closeMenu = engine::Menu::create({close});
    if (!closeMenu) return;
    closeMenu->setPosition(0, 0);
    // The same value as the outer menu's, one below the background's; otherwise the background
    // would claim the tap on the close button first.
    closeMenu->setTouchPriority(interstitialTouchPriority);
    picture->addChild(closeMenu);
    badge->setPosition(badge->contentSize().width * 1.85f, pictureSize.height * 0.32f);
    picture->addChild(badge);

    engine::Ref<engine::Menu> menu = engine::Menu::create({picture});
    if (!menu) return;
    menu->setTouchPriority(interstitialTouchPriority);

    interstitialBackground_ = background;
    scene->addChild(background, 0);
    interstitialMenu_ = menu;
    // Starts one window height up and ends at (0, 0): in a window 960 high the picture's centre
    // goes from 1440 to 480, overshooting slightly before it settles.
    interstitialMenu_->setPosition(0, win.height);
    scene->addChild(interstitialMenu_, 1);
    interstitialMenu_->runAction(engine::EaseBackOut::create(engine::MoveTo::create(1.0f, engine::Vec2(0, 0))));
}

void TolmoHouseAdsX::NHA_hideHouseInterstitialAd()
{
    if (interstitialBackground_) {
        // Touches are switched off first, so the background stops claiming them even if something
        // else still holds it.
        interstitialBackground_->setTouchEnabled(false);
        interstitialBackground_->removeFromParent(true);
        interstitialBackground_.reset();
    }
    if (interstitialMenu_) {
        interstitialMenu_->removeFromParent(true);
        interstitialMenu_.reset();
    }
}

void TolmoHouseAdsX::NHA_BannerClicked(engine::MenuItem& sender) { NHA_GotoStore(); }

void TolmoHouseAdsX::NHA_InterstitialClicked(engine::MenuItem& sender)
{
    NHA_GotoStore();
    // This takes down the menu that sender belongs to, so it comes last and sender must not be
    // used after it.
    NHA_hideHouseInterstitialAd();
}

void TolmoHouseAdsX::NHA_CrossClicked(engine::MenuItem& sender) { NHA_hideHouseInterstitialAd(); }

void TolmoHouseAdsX::NHA_GotoStore() { openURLJNI(storeAddress); }
