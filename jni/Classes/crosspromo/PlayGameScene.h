#pragma once

#include "CrossPromo.h"
#include "floors/BaseScene.h"

namespace engine {
class LayerColor;
class ScrollView;
}  // namespace engine

/// The cross-promotion play screen: this game's icon, title and play button above a strip of
/// the other games' icons. The play button leads on to the next scene; an icon opens its store
/// page and keeps the screen.
class PlayGameScene : public BaseScene {
public:
    /// A play screen of `list` whose play button leads to `nextScene`; both are kept.
    static engine::Ref<PlayGameScene> create(const engine::Ref<engine::Scene>& nextScene, const CrossPromoList& list);
    static engine::Ref<PlayGameScene> create();
    static engine::Ref<engine::Scene> scene();

    bool init() override;
    bool init(const engine::Ref<engine::Scene>& nextScene, const CrossPromoList& list);
    /// The back key is ignored.
    void keyBackClicked() override {}

    /// Play button: fades to the next scene, when there is one.
    void moveToNextScene();
    /// A game icon: opens the market address of the game at the sender's tag.
    void gameItemCallBack(engine::MenuItem& sender);

    const CrossPromoList& list() const { return list_; }
    /// The icons made for the strip, in strip order.
    const std::vector<engine::Ref<engine::MenuItemImage>>& items() const { return items_; }
    /// The icon strip, null when no icon was made.
    engine::LayerColor* strip() const { return strip_.get(); }
    engine::ScrollView* scrollView() const { return scrollView_.get(); }

private:
    void addTopPanel();
    void addIconStrip();

    CrossPromoList list_;
    std::vector<engine::Ref<engine::MenuItemImage>> items_;
    // Kept: the loading screen that also holds it is gone while this screen shows.
    engine::Ref<engine::Scene> nextScene_;
    engine::Ref<engine::LayerColor> strip_;
    engine::Ref<engine::ScrollView> scrollView_;
};
