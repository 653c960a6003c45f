#pragma once

#include "CrossPromo.h"
#include "engine/LayerColor.h"
#include "engine/MenuItem.h"

/// The cross-promotion banner: a black strip across the bottom tenth of the window with up to
/// four game icons and twinkling stars, or the publisher's brand picture when no game is left
/// to show. An icon opens its store page; the brand picture the publisher's store search.
class HouseIconsBannerLayer : public engine::LayerColor {
public:
    /// Icons shown at most.
    static constexpr std::size_t maxIcons = 4;

    static engine::Ref<HouseIconsBannerLayer> create(const CrossPromoList& list);
    static engine::Ref<HouseIconsBannerLayer> create();
    static engine::Ref<HouseIconsBannerLayer> layer();

    bool init() override;
    bool init(const CrossPromoList& list);

    /// A game icon: opens the market address of the game at the sender's tag.
    void gameItemCallBack(engine::MenuItem& sender);
    /// The brand picture: opens the publisher's store search.
    void publisherURLCallBack();

    const CrossPromoList& list() const { return list_; }
    /// The banner's items: the game icons, or the one brand picture.
    const std::vector<engine::Ref<engine::MenuItemImage>>& items() const { return items_; }

private:
    engine::Size windowSize_;
    CrossPromoList list_;
    std::vector<engine::Ref<engine::MenuItemImage>> items_;
};
