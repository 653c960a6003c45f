/*
 * Builds the title screen and routes its buttons to the next scene or to outside services.
 * Construction starts the music, lays out the buttons on the background and, depending on a stored
 * setting, puts the privacy notice on top. Meanwhile the pictures of the screens behind Play are
 * already being decoded. Play picks its target from a flag on the player, and the notice is
 * tracked through one pointer shared by the feedback and privacy handlers.
 */
#include "MainMenuScene.h"

#include "FloorPictures.h"
#include "SceneFactory.h"
#include "TutorialScene.h"
#include "ads/TolmoAdServiceX.h"
#include "bridge/RateX.h"
#include "crosspromo/TolmoPrivacyPolicyX.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/ParticleFileCache.h"
#include "engine/SettingsStore.h"
#include "engine/TextureCache.h"
#include "engine/Transition.h"
#include "state/ActionsManager.h"
#include "state/GameManager.h"
#include "state/SoundManager.h"

engine::Ref<engine::Scene> MainMenuScene::scene() { return sceneWith(create()); }

engine::Ref<MainMenuScene> MainMenuScene::create() { return engine::makeInitialised<MainMenuScene>(); }

bool MainMenuScene::init()
{
    if (!BaseScene::init()) return false;
    SoundManager::sharedSoundManager().playBackgroundMusic();
    // Must come before setButtons, which takes its positions from the background's size and hangs
    // the menu on it.
    setBackground("0_MainMenu/bg.png");
    setButtons();
    showPrivacyPolicy();
    // Play leads to the tutorial once a launch, then to the waiting room; their pictures are
    // decoded meanwhile.
    engine::TextureCache& cache = engine::TextureCache::instance();
    // Once the tutorial has been shown, Play skips it, so its pictures are not asked for again.
    if (!GameManager::sharedGameManager().player->tutorialShown) cache.preloadAsync(FloorPictures::tutorial());
    cache.preloadAsync(FloorPictures::forFloor("Waiting Room"));
    engine::ParticleFileCache::instance().preload(FloorPictures::particles());
    return true;
}

void MainMenuScene::setButtons()
{
    using engine::MenuItem;
    using engine::MenuItemImage;
    float w = backgroundSize.width;
    float h = backgroundSize.height;

    playButton = MenuItemImage::create("0_MainMenu/play.png", "0_MainMenu/play.png",
                                       [this](MenuItem& sender) { playButtonCallBack(sender); });
    playButton->setPosition(w * 0.38f, h * 0.5f);
    // Anchor (0, 1) makes the position above the button's top left corner, not its centre.
    playButton->setAnchorPoint({0, 1});

    moreFunButton = MenuItemImage::create("0_MainMenu/morefun.png", "0_MainMenu/morefun.png",
                                          [this](MenuItem& sender) { moreFunButtonCallBack(sender); });
    moreFunButton->setPosition(w * 0.78f, h * 0.18f);

    feedbackButton = MenuItemImage::create("0_MainMenu/feedback.png", "0_MainMenu/feedback.png",
                                           [this](MenuItem&) { feedbackButtonCallback(); });
    feedbackButton->setPosition(w * 0.825f, h * 0.93f);

    privacyButton =
        MenuItemImage::create("TolmoParentalControls/ppx_showBtn.png", "TolmoParentalControls/ppx_showBtn.png",
                              [this](MenuItem& sender) { ppxBtnCalled(&sender); });
    privacyButton->setPosition(w * 0.84f, h * 0.04f);
    privacyButton->setScale(0.7f);

    playButton->runAction(ActionsManager::getRepeatingRotateAction(0.5f, 5));
    moreFunButton->runAction(ActionsManager::getRepeatingScaleAction(1.0f, 0.8f, 1.0f));
    // Swells to 105 % and shrinks back, 0.65 s each way, so one pulse lasts 1.3 s.
    feedbackButton->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(0.65f, 1.05f), engine::ScaleTo::create(0.65f, 1.0f))));

    std::vector<engine::Ref<MenuItem>> items{playButton, moreFunButton, feedbackButton};
    // The setting is read once, as the menu is built: accepting the notice later does not add the
    // button to this menu.
    if (engine::SettingsStore::instance().boolForKey(privacyPolicyKey, false)) items.push_back(privacyButton);
    menu = engine::Menu::create(items);
    // The menu sits at the background's origin, so the buttons' fractions of its size hold as they
    // are.
    menu->setPosition(0, 0);
    background->addChild(menu);
}

// Null stands for "no button was pressed", as the notice opens by itself here.
void MainMenuScene::showPrivacyPolicy()
{
    if (!engine::SettingsStore::instance().boolForKey(privacyPolicyKey, false)) ppxBtnCalled(nullptr);
}

// Replaces the menu with a half-second transition. If no scene could be made, the menu stays and a
// line is logged; the click sounds either way.
void MainMenuScene::playButtonCallBack(engine::MenuItem&)
{
    Player& player = *GameManager::sharedGameManager().player;
    engine::Ref<engine::Scene> next;
    if (player.tutorialShown) {
        next = makeWaitingRoomScene();
    } else {
        // Kept for this launch only, so every launch opens with the tutorial.
        player.tutorialShown = true;
        next = TutorialScene::scene();
    }
    if (next)
        engine::Director::instance().replaceScene(engine::TransitionRotoZoom::create(0.5f, next));
    else
        engine::log("Screens: the next screen could not be built; staying on the main menu");
    SoundManager::sharedSoundManager().playButtonClick();
}

void MainMenuScene::moreFunButtonCallBack(engine::MenuItem&)
{
    SoundManager::sharedSoundManager().playButtonClick();
    TolmoAdServiceX::sharedTolmoAdServiceX()->NAS_CB_ShowMoreApps();
}

void MainMenuScene::feedbackButtonCallback()
{
    // An open notice is taken down before the rating call. The pointer is cleared along with it
    // because it does not keep the notice alive.
    if (privacyScreen) {
        removeChild(privacyScreen, true);
        privacyScreen = nullptr;
    }
    RateX::rateApp("");
}

void MainMenuScene::ppxBtnCalled(engine::MenuItem*)
{
    // Removing the old notice first keeps repeated presses from stacking several on the menu.
    if (privacyScreen) {
        removeChild(privacyScreen, true);
        privacyScreen = nullptr;
    }
    engine::Ref<TolmoPrivacyPolicyX> screen = TolmoPrivacyPolicyX::create(this, nullptr);
    // By now the old notice is gone and the pointer is null, so a failed build leaves the menu
    // with no notice.
    if (!screen) {
        engine::log("Screens: the privacy notice could not be built");
        return;
    }
    addChild(screen, privacyScreenZOrder);
    // A plain pointer is enough after addChild: the layer's child list holds the notice once the
    // local reference ends.
    privacyScreen = screen.get();
}
