#pragma once

#include <optional>

#include "CrossPromo.h"
#include "engine/Layer.h"
#include "engine/Scene.h"

class HouseIconsBannerLayer;
class LoadingScene;
class TolmoAdServiceX;

/// The cross-promotion catalogue: keeps the configuration server's list, chooses between it
/// and the ten built-in games, builds the banner and the play screen from the choice, and
/// moves a waiting loading screen on when the server's list arrives. One instance, made on
/// first use and never destroyed; it is never shown itself.
class CrossPromoX : public engine::Layer {
public:
    static CrossPromoX* sharedCrossPromoX();
    /// Drops the instance; the next sharedCrossPromoX() makes a new one. For tests only.
    static void resetForTests();
    /// Lets `ads` ask the configuration client for its super cross-promotion mode and tell
    /// this catalogue when a games-service sign-in ends.
    static void connectToAdService(TolmoAdServiceX& ads);

    /// Clears the waiting loading screen, the banner and sign-in answered.
    bool init() override;

    /// A loading screen leading to `nextScene`, remembered as the waiting one; the caller runs it.
    engine::Ref<engine::Scene> CPX_showLoadingScene(const engine::Ref<engine::Scene>& nextScene);
    void CPX_onSignedInResponse() { signInAnswered_ = true; }
    /// Keeps `list` as the server list and moves a waiting loading screen on.
    void CPX_setGamesItemsOnResponse(const CrossPromoList& list);
    /// Forgets the waiting loading screen (it is being destroyed).
    void CPX_releaseLoading() { waitingLoadingScreen_ = nullptr; }
    /// The server list when every icon of it can be loaded (an empty list is usable), else nothing.
    std::optional<CrossPromoList> getGameItemsFromServer() const;
    /// A new list of the ten built-in games, priorities 1 to 10.
    CrossPromoList getGameItemsFromLocal() const;
    /// A banner of the built-in games, placed to slide in at the game manager's banner edge.
    engine::Ref<HouseIconsBannerLayer> CPX_showHouseIconsBanner();
    /// The same from the server list when it is usable, else from the built-in one.
    engine::Ref<HouseIconsBannerLayer> CPX_showHouseIconsBannerFromServer();
    /// A play screen of the built-in games leading to `nextScene`.
    engine::Ref<engine::Scene> CPX_showPlayGameScene(const engine::Ref<engine::Scene>& nextScene);
    /// The same from the server list when it is usable.
    engine::Ref<engine::Scene> CPX_showPlayGameSceneFromServer(const engine::Ref<engine::Scene>& nextScene);
    /// Does nothing: the banner's owner removes it.
    void CPX_hideHouseIconsBanner() {}

    bool signInAnswered() const { return signInAnswered_; }
    /// The loading screen waiting for the server, or null; not owning.
    LoadingScene* waitingLoadingScreen() const { return waitingLoadingScreen_; }
    /// The last banner built while it lives, else null.
    HouseIconsBannerLayer* banner() const { return banner_.get(); }

private:
    engine::Ref<HouseIconsBannerLayer> slideInBanner(const CrossPromoList& list);

    std::optional<CrossPromoList> serverList_;
    LoadingScene* waitingLoadingScreen_ = nullptr;
    engine::WeakRef<HouseIconsBannerLayer> banner_;
    bool signInAnswered_ = false;
};
