#include "WaitingRoomScene.h"

#include "ads/TolmoAdServiceX.h"
#include "state/GameManager.h"

engine::Ref<engine::Scene> WaitingRoomScene::scene() { return sceneWith(create()); }

engine::Ref<WaitingRoomScene> WaitingRoomScene::create() { return engine::makeInitialised<WaitingRoomScene>(); }

WaitingRoomScene::~WaitingRoomScene()
{
    // A waiting room that goes without the lift or the home button clearing it (a test, the
    // end of the program) must not be called by the next patient arrival.
    if (GameManager* game = GameManager::existingInstance(); game && game->waitingRoomScene == this)
        game->waitingRoomScene = nullptr;
}

bool WaitingRoomScene::init()
{
    if (!BaseGameScene::init()) return false;
    targetWard = -1;
    setBackground("1_WaitingRoom/waiting_background.png");
    setContents();
    addHud();
    addLift();
    enableTouches(false);
    showMenuHUD();
    liftLayer->openLift();
    GameManager::sharedGameManager().waitingRoomScene = this;
    TolmoAdServiceX::sharedTolmoAdServiceX()->NAS_ShowInterstitial("game_start");
    return true;
}

void WaitingRoomScene::setContents()
{
    engine::Ref<engine::Sprite> signBoard = engine::Sprite::create("1_WaitingRoom/text_bg.png");
    signBoard->setPosition(0.43f * backgroundSize.width, 0.87f * backgroundSize.height);
    background->addChild(signBoard);
    addLiftCallBox();
    addNurse();
}

void WaitingRoomScene::addWaitingPatient(int) {}

void WaitingRoomScene::enableTouches(bool on) { switchFloorTouches(on); }

void WaitingRoomScene::onLiftOpened() { enableTouches(true); }
void WaitingRoomScene::onLiftStarted() { enableTouches(false); }
void WaitingRoomScene::onLiftSelectionClosed() { enableTouches(true); }
