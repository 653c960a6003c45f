#pragma once

#include "TolmoHouseAdsBGX.h"
#include "engine/Menu.h"
#include "engine/Node.h"

/// The game's own ads for its maker's catalogue: a banner along the top of the window that
/// follows whatever scene runs, and an interstitial that slides in over the running scene. Both
/// open the maker's page in the store. One instance, made on first use and never destroyed.
class TolmoHouseAdsX : public engine::Node {
public:
    static constexpr const char* bannerPicture = "TolmoHouseAds/Tolmo_House_Banner_Portrait.png";
    static constexpr const char* interstitialPicture = "TolmoHouseAds/Tolmo_House_Interstitial_Portrait.png";
    static constexpr const char* closePicture = "TolmoHouseAds/Tolmo_House_interstitial_close.png";
    static constexpr const char* storeBadgePicture = "TolmoHouseAds/Googleplay.png";
    /// The maker's publisher page in the store.
    static constexpr const char* storeAddress = "market://search?q=pub:Tolmo Apps";
    /// The interstitial's menus ask for touches before its background does.
    static constexpr int interstitialTouchPriority = TolmoHouseAdsBGX::touchPriority - 1;

    static TolmoHouseAdsX* sharedTolmoHouseAdsX();
    /// Takes both ads down and replaces the instance by a new one. For tests only.
    static void resetForTests();
    const char* className() const override { return "TolmoHouseAdsX"; }

    /// Shows the banner, centred on the top edge of the window, in the running scene and in every
    /// scene after it. A banner already shown stays as it is.
    void NHA_showHouseBannerAd();
    /// Takes the banner down; nothing when none is shown.
    void NHA_hideHouseBannerAd();
    /// Dims the running scene and slides the interstitial in from above the window (1 s).
    /// Nothing when one is already shown.
    void NHA_showHouseInterstitialAd();
    /// Takes the interstitial and its background down; nothing when none is shown.
    void NHA_hideHouseInterstitialAd();

    /// Banner tapped: the store page opens; the banner stays.
    void NHA_BannerClicked(engine::MenuItem& sender);
    /// Interstitial picture tapped: the store page opens and the interstitial goes.
    void NHA_InterstitialClicked(engine::MenuItem& sender);
    /// Close button tapped: the interstitial goes.
    void NHA_CrossClicked(engine::MenuItem& sender);
    /// Opens the store page through the engine activity's openURL (nothing when the host lacks it).
    void NHA_GotoStore();

    /// Draws nothing: once a frame (as a user of the director's notification node) it puts the
    /// banner into the running scene when the banner's scene has gone.
    void visit(engine::Renderer& renderer, const engine::VisitState& state) override;

    engine::Menu* bannerMenu() const { return bannerMenu_.get(); }
    engine::Menu* interstitialMenu() const { return interstitialMenu_.get(); }
    TolmoHouseAdsBGX* interstitialBackground() const { return interstitialBackground_.get(); }

private:
    engine::Ref<engine::Menu> bannerMenu_;
    engine::Ref<engine::Menu> interstitialMenu_;
    engine::Ref<TolmoHouseAdsBGX> interstitialBackground_;
};
