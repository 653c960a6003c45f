/*
 * Builds the banner strip from a list of games and reacts to taps on it. Icons are made in list
 * order until four exist; if none could be made, one brand picture takes their place, and either
 * way the items go into a single menu. A tap on an icon finds its game through the item's tag in
 * the stored list, so that list must keep its order while the banner lives.
 */
#include "HouseIconsBannerLayer.h"

#include "CrossPromoArt.h"
#include "bridge/GoogleAnalyticsX.h"
#include "bridge/HostBridge.h"
#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/ParticleSystem.h"
#include "engine/TextureCache.h"

namespace {
constexpr const char* analyticsCategory = "CrossPromoX";
}  // namespace

engine::Ref<HouseIconsBannerLayer> HouseIconsBannerLayer::create(const CrossPromoList& list)
{
    engine::Ref<HouseIconsBannerLayer> banner(new HouseIconsBannerLayer());
    if (!banner->init(list)) return {};
    return banner;
}

engine::Ref<HouseIconsBannerLayer> HouseIconsBannerLayer::create() { return create({}); }

engine::Ref<HouseIconsBannerLayer> HouseIconsBannerLayer::layer() { return create(); }

bool HouseIconsBannerLayer::init()
{
    if (!initWithColor({0, 0, 0, 255}, engine::Director::instance().winSize())) return false;
    // The layer itself reacts to no touch; its menu items do.
    setTouchEnabled(true);
    return true;
}

bool HouseIconsBannerLayer::init(const CrossPromoList& list)
{
    if (!init()) return false;
    windowSize_ = engine::Director::instance().winSize();
    setPosition(0, 0);
    list_ = list;
    // The plain init gave the layer the size of the whole window; from here on it is a tenth as
    // high, and the positions below are fractions of this smaller size.
    setContentSize({windowSize_.width, 0.1f * windowSize_.height});
    setPosition(0, 0);
    const float width = contentSize().width;
    const float height = contentSize().height;

    // The stars are decoration: without the particle file the banner is built all the same.
    if (engine::Ref<engine::ParticleSystem> stars = engine::ParticleSystem::create("CrossPromoX/stars.plist")) {
        stars->setTexture(engine::TextureCache::instance().addImage("CrossPromoX/star.png"));
        stars->setAutoRemoveOnFinish(true);
        stars->setPosition(0.05f * width, 0.5f * height);
        addChild(stars);
    }

    float x = 0.1f * width;
    // The limit counts icons made, not list entries tried. If the second of six entries yields no
    // item, entries 0, 2, 3 and 4 are shown.
    for (std::size_t i = 0; i < list_.size() && items_.size() < maxIcons; ++i) {
        engine::Ref<engine::MenuItemImage> item =
            CrossPromoStore::makeIconItem(list_, i, [this](engine::MenuItem& sender) { gameItemCallBack(sender); });
        // Skipped before x advances, so no gap is left: the icons stand at 0.1, 0.32, 0.54 and
        // 0.76 of the width whichever entries they come from.
        if (!item) continue;
        item->setPosition(x, 0.1f * height);
        items_.push_back(item);
        x += 0.22f * width;
    }
    // Also reached when the list has games but none of them gave an icon.
    if (items_.empty()) {
        const std::string brand = CrossPromoArt::bannerBrand();
        engine::Ref<engine::MenuItemImage> item =
            engine::MenuItemImage::create(brand, brand, [this](engine::MenuItem&) { publisherURLCallBack(); });
        if (item) {
            item->setAnchorPoint({0, 0});
            item->setPosition(0, 0);
            items_.push_back(item);
        }
    }
    // The menu takes references to the base item type, and a vector of the derived type does not
    // convert by itself, hence the copy.
    std::vector<engine::Ref<engine::MenuItem>> menuItems(items_.begin(), items_.end());
    engine::Ref<engine::Menu> menu = engine::Menu::create(menuItems);
    menu->setPosition(0, 0);
    addChild(menu, 2);
    return true;
}

void HouseIconsBannerLayer::gameItemCallBack(engine::MenuItem& sender)
{
    CrossPromoStore::openGameAt(list_, sender.tag(), "Banner>MarketAppURL");
}

void HouseIconsBannerLayer::publisherURLCallBack()
{
    const std::string publisher = CrossPromoArt::publisherName();
    GoogleAnalyticsX::GA_sendEvent(analyticsCategory, "Banner>MarketPubURL", publisher);
    openURLJNI("market://search?q=pub:" + publisher);
}
