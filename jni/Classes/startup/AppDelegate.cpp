#include "AppDelegate.h"

#include "ads/TolmoAdServiceX.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"

AppDelegate::AppDelegate() = default;
AppDelegate::~AppDelegate() = default;

bool AppDelegate::applicationDidFinishLaunching()
{
    engine::Director& director = engine::Director::instance();
    director.setContentScaleFactor(768.0f / director.frameSize().height);
    setAnimationInterval(1.0 / 60.0);
    // The game's screens are not built yet: an empty first scene stands in for the main menu.
    director.runWithScene(engine::Scene::create());

    TolmoAdServiceX* ads = TolmoAdServiceX::sharedTolmoAdServiceX();
    ads->NAS_Initialize();
    ads->NAS_InitInterstitial(TolmoAdServiceX::placementGameStart);
    ads->NAS_InitInterstitial(TolmoAdServiceX::placementGameEnd);
    ads->NAS_CB_InitMoreApps();
    return true;
}

void AppDelegate::applicationDidEnterBackground()
{
    engine::Audio::instance().pauseBackgroundMusic();
    engine::Director::instance().pause();
}

void AppDelegate::applicationWillEnterForeground()
{
    engine::Director::instance().resume();
    engine::Audio::instance().resumeBackgroundMusic();
}
