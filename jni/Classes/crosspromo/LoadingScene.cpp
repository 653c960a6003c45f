/*
 * Shows the splash and decides when to leave it, by one-shot timers and by the catalogue's call
 * when the server's list arrives. The timers mostly start the configuration request; the move
 * itself happens in moveToNextScene, which several paths may reach but only the first gets
 * through. The next scene is handed on to the play screen, which keeps its own reference, so this
 * screen can go away after the fade.
 */
#include "LoadingScene.h"

#include "CrossPromoArt.h"
#include "CrossPromoX.h"
#include "ads/TolmoAdServiceX.h"
#include "bridge/GameCenter.h"
#include "engine/Director.h"
#include "engine/RepeatForever.h"
#include "engine/RotateBy.h"
#include "engine/Transition.h"
#include "state/GameManager.h"

engine::Ref<LoadingScene> LoadingScene::create(const engine::Ref<engine::Scene>& nextScene)
{
    engine::Ref<LoadingScene> screen(new LoadingScene());
    if (!screen->init(nextScene)) return {};
    return screen;
}

engine::Ref<LoadingScene> LoadingScene::create() { return create(nullptr); }

engine::Ref<engine::Scene> LoadingScene::scene() { return sceneWith(create()); }

// The comparison protects a newer loading screen: if another one has been registered since,
// destroying this one leaves that registration alone.
LoadingScene::~LoadingScene()
{
    // A catalogue that comes later must not reach a screen that is gone.
    if (CrossPromoX::sharedCrossPromoX()->waitingLoadingScreen() == this)
        CrossPromoX::sharedCrossPromoX()->CPX_releaseLoading();
}

bool LoadingScene::init() { return init(nextScene_); }

bool LoadingScene::init(const engine::Ref<engine::Scene>& nextScene)
{
    nextScene_ = nextScene;
    movedOn_ = false;
    if (!BaseScene::init()) return false;
    setBackground(CrossPromoArt::loadingSplash());

    engine::Ref<engine::Sprite> circle = engine::Sprite::create("CrossPromoX/loading_circle.png");
    if (circle) {
        circle->setPosition(backgroundSize.width * 0.5f, backgroundSize.height * 0.225f);
        circle->setScale(0.45f);
        circle->runAction(engine::RepeatForever::create(engine::RotateBy::create(1, 360)));
        background->addChild(circle);
    }

    // The sign-in check runs once, at 2 seconds. An answer coming at 5 seconds is therefore not
    // acted on here until the timer at 8 seconds. Without a network there is no early check, just
    // the one timer at 3 seconds.
    if (TolmoAdServiceX::sharedTolmoAdServiceX()->NAS_checkNetworkAvailability()) {
        scheduleOnce(
            "onSignedInResponse", [this](float) { onSignedInResponse(); }, signInCheckSeconds);
        scheduleOnce(
            "moveWithoutLoadComplete", [this](float) { moveWithoutLoadComplete(); }, giveUpSeconds);
    } else {
        scheduleOnce(
            "moveWithoutLoadComplete", [this](float) { moveWithoutLoadComplete(); }, offlineSeconds);
    }
    return true;
}

void LoadingScene::onSignedInResponse()
{
    if (CrossPromoX::sharedCrossPromoX()->signInAnswered()) GameManager::sharedGameManager().initiateTolmoGRPSDK();
}

void LoadingScene::moveWithoutLoadComplete()
{
    GameManager& game = GameManager::sharedGameManager();
    // Once the request is under way, the catalogue's arrival moves the screen on.
    if (!game.sdkInitPending) return;
    // With a signed-in player this method does not move on itself; the screen stays until the
    // catalogue calls moveToNextScene.
    if (GameCenter::isSignedIn()) {
        // Records the sign-in in the catalogue even if the ad service's handler has not reported
        // it.
        CrossPromoX::sharedCrossPromoX()->CPX_onSignedInResponse();
        game.initiateTolmoGRPSDK();
    } else {
        game.initiateTolmoGRPSDK();
        moveToNextScene();
    }
}

void LoadingScene::moveToNextScene()
{
    if (movedOn_) return;
    // Set before the play screen is built, so a timer and a server response that both end up here
    // cannot replace the scene twice.
    movedOn_ = true;
    engine::Ref<engine::Scene> playScreen =
        CrossPromoX::sharedCrossPromoX()->CPX_showPlayGameSceneFromServer(nextScene_);
    if (!playScreen) return;
    engine::Director::instance().replaceScene(engine::TransitionFade::create(0.5f, playScreen, {255, 255, 255}));
}
