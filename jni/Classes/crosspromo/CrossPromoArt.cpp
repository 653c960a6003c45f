/*
 * Chooses the brand pictures of the cross-promotion views and handles their game icons. The
 * picture functions read publisher and orientation from the shared game manager on every call, so
 * a change there shows at the next request. makeIconItem tags an icon with its list index, and
 * openGameAt takes such an index to report the tap and open the store page.
 */
#include "CrossPromoArt.h"

#include "ads/TolmoAdServiceX.h"
#include "bridge/GoogleAnalyticsX.h"
#include "bridge/HostBridge.h"
#include "state/GameManager.h"

namespace {
const GameManager& game() { return GameManager::sharedGameManager(); }
}  // namespace

// The screens pick tolmo only for publisher 1 and landscape only for orientation 2; the banner
// picks vindel only for publisher 2 and portrait only for orientation 1. The two differ for
// values other than 1 and 2.
std::string CrossPromoArt::loadingSplash()
{
    // With publisher 3 and orientation 0 this gives the vindel portrait splash, while bannerBrand
    // gives the tolmo landscape picture.
    const bool tolmo = game().publisherId == 1;
    if (game().crossPromoOrientation == 2)
        return tolmo ? "CrossPromoX/splash-tolmoapps-landscape.png" : "CrossPromoX/splash-vindel-landscape.png";
    return tolmo ? "CrossPromoX/splash-tolmoapps-portrait.png" : "CrossPromoX/splash-vindel-portrait.png";
}

std::string CrossPromoArt::playSceneBackground()
{
    const bool tolmo = game().publisherId == 1;
    if (game().crossPromoOrientation == 2)
        return tolmo ? "CrossPromoX/cpx_scene_tolmo_landscape.png" : "CrossPromoX/cpx_scene_vindel_landscape.png";
    return tolmo ? "CrossPromoX/cpx_scene_tolmo_portrait.png" : "CrossPromoX/cpx_scene_vindel_portrait.png";
}

std::string CrossPromoArt::bannerBrand()
{
    const bool vindel = game().publisherId == 2;
    if (game().crossPromoOrientation == 1)
        return vindel ? "CrossPromoX/cpx_banner_vindel_portrait.png" : "CrossPromoX/cpx_banner_tolmoapps_portrait.png";
    return vindel ? "CrossPromoX/cpx_banner_vindel_landscape.png" : "CrossPromoX/cpx_banner_tolmoapps_landscape.png";
}

// Follows the banner's rule: publisher 3 is named Tolmo Apps.
std::string CrossPromoArt::publisherName() { return game().publisherId == 2 ? "Vindel Games" : "Tolmo Apps"; }

void CrossPromoStore::openGameAt(const CrossPromoList& list, int index, const char* action)
{
    // The negative test comes first because the cast would turn -1 into a huge unsigned value. An
    // index equal to the size is refused too.
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return;
    const CrossPromo& game = *list[static_cast<std::size_t>(index)];
    // Without a market address neither the event nor the store call is made.
    if (game.getMarketUrl().empty()) return;
    GoogleAnalyticsX::GA_sendEvent("CrossPromoX", action, game.getPackageName());
    openURLJNI(game.getMarketUrl());
}

engine::Ref<engine::MenuItemImage> CrossPromoStore::makeIconItem(const CrossPromoList& list, std::size_t index,
                                                                 engine::MenuItem::Callback callback)
{
    // The index is not checked here, so the caller must keep it below the list's size.
    const CrossPromo& game = *list[index];
    // Tested before the item is created, so no menu item is built for an installed game.
    if (TolmoAdServiceX::sharedTolmoAdServiceX()->NAS_isApplicationInstalled(game.getPackageName())) return {};
    engine::Ref<engine::MenuItemImage> item =
        engine::MenuItemImage::create(game.getLocalImagePath(), game.getLocalImagePath(), std::move(callback));
    if (!item) return {};
    item->setAnchorPoint({0, 0});
    // The tag is the position in the full list, so skipped games do not shift the indexes of later
    // ones.
    item->setTag(static_cast<int>(index));
    return item;
}
