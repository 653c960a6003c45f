#include "SceneFactory.h"

#include "BaseScene.h"
#include "engine/Log.h"
#include "state/GameManager.h"

#if __has_include("floors/WaitingRoomScene.h")
#include "floors/WaitingRoomScene.h"
#define MEDIRUSH_HAS_WAITING_ROOM 1
#endif
#if __has_include("floors/EndGameScene.h")
#include "floors/EndGameScene.h"
#define MEDIRUSH_HAS_END_GAME 1
#endif

namespace {

// Until a floor is part of the build, a still picture of it with the HUD menu stands in, so
// that the way back (the home button) works. Like the real floors it leaves the keys off.
class PlaceholderFloorScene : public BaseScene {
public:
    explicit PlaceholderFloorScene(std::string picture) : picture_(std::move(picture)) {}

    bool init() override
    {
        if (!engine::Layer::init()) return false;
        GameManager::sharedGameManager();
        setBackground(picture_);
        showMenuHUD();
        return true;
    }

private:
    std::string picture_;
};

[[maybe_unused]] engine::Ref<engine::Scene> placeholder(const char* picture)
{
    engine::log("Screens: %s stands in for a screen that is not built yet", picture);
    engine::Ref<PlaceholderFloorScene> layer(new PlaceholderFloorScene(picture));
    if (!layer->init()) return {};
    return BaseScene::sceneWith(layer);
}

}  // namespace

engine::Ref<engine::Scene> makeWaitingRoomScene()
{
#ifdef MEDIRUSH_HAS_WAITING_ROOM
    return WaitingRoomScene::scene();
#else
    return placeholder("1_WaitingRoom/waiting_background.png");
#endif
}

engine::Ref<engine::Scene> makeEndGameScene()
{
#ifdef MEDIRUSH_HAS_END_GAME
    return EndGameScene::scene();
#else
    return placeholder("EndGame/end_game_background_alive.png");
#endif
}
