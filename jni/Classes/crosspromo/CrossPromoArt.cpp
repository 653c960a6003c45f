#include "CrossPromoArt.h"

#include "ads/TolmoAdServiceX.h"
#include "startup/GoogleAnalyticsX.h"
#include "startup/HostBridge.h"
#include "state/GameManager.h"

namespace {
const GameManager& game() { return GameManager::sharedGameManager(); }
}  // namespace

// The screens pick tolmo only for publisher 1 and landscape only for orientation 2; the banner
// picks vindel only for publisher 2 and portrait only for orientation 1. The two differ for
// values other than 1 and 2.
std::string CrossPromoArt::loadingSplash()
{
    return std::string("CrossPromoX/splash-") + (game().publisherId == 1 ? "tolmoapps" : "vindel") +
           (game().crossPromoOrientation == 2 ? "-landscape.png" : "-portrait.png");
}

std::string CrossPromoArt::playSceneBackground()
{
    return std::string("CrossPromoX/cpx_scene_") + (game().publisherId == 1 ? "tolmo" : "vindel") +
           (game().crossPromoOrientation == 2 ? "_landscape.png" : "_portrait.png");
}

std::string CrossPromoArt::bannerBrand()
{
    return std::string("CrossPromoX/cpx_banner_") + (game().publisherId == 2 ? "vindel" : "tolmoapps") +
           (game().crossPromoOrientation == 1 ? "_portrait.png" : "_landscape.png");
}

std::string CrossPromoArt::publisherName() { return game().publisherId == 2 ? "Vindel Games" : "Tolmo Apps"; }

void CrossPromoStore::openGameAt(const CrossPromoList& list, int index, const char* action)
{
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return;
    const CrossPromo& game = *list[static_cast<std::size_t>(index)];
    if (game.getMarketUrl().empty()) return;
    GoogleAnalyticsX::GA_sendEvent("CrossPromoX", action, game.getPackageName());
    openURLJNI(game.getMarketUrl());
}

engine::Ref<engine::MenuItemImage> CrossPromoStore::makeIconItem(const CrossPromoList& list, std::size_t index,
                                                                 engine::MenuItem::Callback callback)
{
    const CrossPromo& game = *list[index];
    if (TolmoAdServiceX::sharedTolmoAdServiceX()->NAS_isApplicationInstalled(game.getPackageName())) return {};
    engine::Ref<engine::MenuItemImage> item =
        engine::MenuItemImage::create(game.getLocalImagePath(), game.getLocalImagePath(), std::move(callback));
    if (!item) return {};
    item->setAnchorPoint({0, 0});
    item->setTag(static_cast<int>(index));
    return item;
}
