/*
 * Feeds the loading screen, the play screen and the banner with lists of games, taken from the
 * configuration server or from a table built into the code. A server response is stored first and
 * then pushes the waiting loading screen on, which comes straight back here for its play screen.
 * Methods ending in FromServer try the stored list and fall back to the table, while their plain
 * counterparts go to the table directly. The loading screen and the banner are remembered without
 * being owned, so whoever receives them has to keep them alive.
 */
#include "CrossPromoX.h"

#include "HouseIconsBannerLayer.h"
#include "LoadingScene.h"
#include "PlayGameScene.h"
#include "ads/TolmoAdServiceX.h"
#include "ads/TolmoGRPServer.h"
#include "engine/Director.h"
#include "engine/Image.h"
#include "engine/MoveBy.h"
#include "state/GameManager.h"

namespace {

// Owned through one reference taken at creation; the game never gives it back.
CrossPromoX* theCatalogue = nullptr;

constexpr float bannerSlideSeconds = 0.3f;

// The maker's other games, as assets/data/crosspromo.json lists them (a test holds the two
// together): title, icon code, package id.
struct BuiltInGame {
    const char* name;
    const char* code;
    // Becomes part of the icon's file name, so a picture with the matching name has to be in the
    // assets.
    const char* packageName;
};
// The order of the rows sets the priorities that getGameItemsFromLocal hands out.
constexpr BuiltInGame builtInGames[] = {
    {"Baby Hospital", "bh", "com.tolmoapps.babyhospital"},     {"Pet Vet Clinic", "pv", "com.tolmoapps.petvet"},
    {"Dentist Fun", "df", "com.tolmoapps.dentistfun"},         {"Kids Kitchen", "kk", "com.tolmoapps.kidskitchen"},
    {"Pizza Maker", "pm", "com.tolmoapps.pizzamaker"},         {"Farm Friends", "ff", "com.tolmoapps.farmfriends"},
    {"Ice Cream Shop", "ics", "com.tolmoapps.icecreamshop"},   {"Zoo Doctor", "zd", "com.vindelgames.zoodoctor"},
    {"Little Builder", "lb", "com.vindelgames.littlebuilder"}, {"Space Kids", "sk", "com.vindelgames.spacekids"},
};

bool pictureLoads(const std::string& path)
{
    engine::Image image;
    return image.loadFile(path);
}

}  // namespace

CrossPromoX* CrossPromoX::sharedCrossPromoX()
{
    if (!theCatalogue) {
        theCatalogue = new CrossPromoX();
        theCatalogue->retain();
        theCatalogue->init();
    }
    return theCatalogue;
}

void CrossPromoX::resetForTests()
{
    // The pointer is cleared before the release, so nothing that runs during destruction can be
    // handed the dying instance.
    if (CrossPromoX* old = std::exchange(theCatalogue, nullptr)) old->release();
}

void CrossPromoX::connectToAdService(TolmoAdServiceX& ads)
{
    // Until the loading screen starts the client, there is no client and the mode is off.
    ads.setSuperCrossPromoModeSource([] {
        // Looked up afresh on each call, so a client started after this wiring is noticed without
        // connecting again.
        GameManager* game = GameManager::existingInstance();
        return game && game->grpServer && game->grpServer->isSuperCrossPromoMode();
    });
    // The handler fetches the catalogue when it fires instead of capturing a pointer, which
    // therefore cannot go stale after resetForTests.
    ads.setSignInResponseHandler([] { sharedCrossPromoX()->CPX_onSignedInResponse(); });
}

// The server list is not cleared here, so calling init again on the same instance keeps a list
// already received.
bool CrossPromoX::init()
{
    if (!Layer::init()) return false;
    waitingLoadingScreen_ = nullptr;
    banner_ = nullptr;
    signInAnswered_ = false;
    return true;
}

engine::Ref<engine::Scene> CrossPromoX::CPX_showLoadingScene(const engine::Ref<engine::Scene>& nextScene)
{
    engine::Ref<LoadingScene> loading = LoadingScene::create(nextScene);
    // A bare pointer that the screen's destructor clears. A second call replaces it, and from then
    // on only the newer screen is moved on by a server response.
    waitingLoadingScreen_ = loading.get();
    return LoadingScene::sceneWith(loading);
}

void CrossPromoX::CPX_setGamesItemsOnResponse(const CrossPromoList& list)
{
    // Stored before the screen is moved on, because moveToNextScene reads the list back within the
    // same call; the other way round the play screen would miss the new list. With no screen
    // waiting, the list simply stays for later banners and play screens.
    serverList_ = list;
    if (waitingLoadingScreen_) waitingLoadingScreen_->moveToNextScene();
}

// The icon files are tried again on each call, so a list turned down now can be accepted later,
// once its last picture is there. An empty list passes the loop and comes back as a present but
// empty value, which callers do not replace by the built-in games.
std::optional<CrossPromoList> CrossPromoX::getGameItemsFromServer() const
{
    if (!serverList_) return std::nullopt;
    // One icon missing gives the whole list up: it is shown only once it is complete.
    for (const engine::Ref<CrossPromo>& item : *serverList_)
        if (!pictureLoads(item->getLocalImagePath())) return std::nullopt;
    return serverList_;
}

CrossPromoList CrossPromoX::getGameItemsFromLocal() const
{
    CrossPromoList list;
    std::int32_t priority = 1;
    // The first row, code bh, gets priority 1 and the picture CrossPromoX/Icon-bh.png; the tenth,
    // code sk, gets priority 10.
    for (const BuiltInGame& game : builtInGames) {
        const std::string icon = std::string("CrossPromoX/Icon-") + game.code + ".png";
        list.push_back(CrossPromo::create(priority++, game.name, icon, icon,
                                          std::string("market://details?id=") + game.packageName, "",
                                          game.packageName));
    }
    return list;
}

engine::Ref<HouseIconsBannerLayer> CrossPromoX::slideInBanner(const CrossPromoList& list)
{
    engine::Ref<HouseIconsBannerLayer> layer = HouseIconsBannerLayer::create(list);
    if (!layer) return {};
    // Only a weak reference, set after the null check, so a failed build leaves the previous
    // banner on record.
    banner_ = layer.get();
    const float windowHeight = engine::Director::instance().winSize().height;
    const float height = layer->contentSize().height;
    // The banner starts just outside the window and moves by its own height. In a window 1000 high
    // with a banner of 100, edge 1 takes it from y 1000 down to 900, and any other value from -100
    // up to 0.
    if (GameManager::sharedGameManager().crossPromoBannerEdge == 1) {
        layer->setPosition(0, windowHeight);
        layer->runAction(engine::MoveBy::create(bannerSlideSeconds, {0, -height}));
    } else {
        layer->setPosition(0, -height);
        layer->runAction(engine::MoveBy::create(bannerSlideSeconds, {0, height}));
    }
    return layer;
}

engine::Ref<HouseIconsBannerLayer> CrossPromoX::CPX_showHouseIconsBanner()
{
    return slideInBanner(getGameItemsFromLocal());
}

engine::Ref<HouseIconsBannerLayer> CrossPromoX::CPX_showHouseIconsBannerFromServer()
{
    std::optional<CrossPromoList> list = getGameItemsFromServer();
    // A present but empty server list is used as it is, and the banner then shows the brand
    // picture.
    return slideInBanner(list ? *list : getGameItemsFromLocal());
}

engine::Ref<engine::Scene> CrossPromoX::CPX_showPlayGameScene(const engine::Ref<engine::Scene>& nextScene)
{
    return PlayGameScene::sceneWith(PlayGameScene::create(nextScene, getGameItemsFromLocal()));
}

engine::Ref<engine::Scene> CrossPromoX::CPX_showPlayGameSceneFromServer(const engine::Ref<engine::Scene>& nextScene)
{
    std::optional<CrossPromoList> list = getGameItemsFromServer();
    if (!list) return CPX_showPlayGameScene(nextScene);
    return PlayGameScene::sceneWith(PlayGameScene::create(nextScene, *list));
}
