#include "AppDelegate.h"

#include "ads/TolmoAdServiceX.h"
#include "crosspromo/CrossPromoX.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "floors/MainMenuScene.h"
#include "state/SoundManager.h"

AppDelegate::AppDelegate() = default;
AppDelegate::~AppDelegate() = default;

bool AppDelegate::applicationDidFinishLaunching()
{
    // Every asset path of the game is relative to the "Images" folder. A host that found the
    // folder itself (the desktop program knows its full path) has set it already.
    engine::FileUtils& files = engine::FileUtils::instance();
    if (files.resourceDirectory().empty()) files.setResourceDirectory("Images");

    // No design resolution: window points are frame pixels, and pictures made for a screen 768
    // pixels high fill the height of any screen.
    engine::Director& director = engine::Director::instance();
    float frameHeight = director.frameSize().height;
    if (frameHeight > 0)
        director.setContentScaleFactor(768.0f / frameHeight);
    else
        engine::log("Start-up: a frame %g pixels high has no content scale; pictures keep their pixel size",
                    static_cast<double>(frameHeight));
    // The engine draws no statistics and our renderer never depth-tests, so only the frame
    // interval is left to set.
    setAnimationInterval(1.0 / 60.0);

    if (engine::Ref<engine::Scene> menu = MainMenuScene::scene())
        director.runWithScene(menu);
    else
        engine::log("Start-up: the main menu could not be built");

    TolmoAdServiceX* ads = TolmoAdServiceX::sharedTolmoAdServiceX();
    ads->NAS_Initialize();
    CrossPromoX::connectToAdService(*ads);
    ads->NAS_InitInterstitial(TolmoAdServiceX::placementGameStart);
    ads->NAS_InitInterstitial(TolmoAdServiceX::placementGameEnd);
    ads->NAS_CB_InitMoreApps();
    return true;
}

void AppDelegate::applicationDidEnterBackground()
{
    SoundManager::sharedSoundManager().pauseBackgroundMusic();
    engine::Director::instance().pause();
}

void AppDelegate::applicationWillEnterForeground()
{
    engine::Director::instance().resume();
    SoundManager::sharedSoundManager().resumeBackgroundMusic();
}
