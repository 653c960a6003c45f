#include "TutorialScene.h"

#include "SceneFactory.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Transition.h"
#include "state/GameManager.h"
#include "state/SoundManager.h"

engine::Ref<engine::Scene> TutorialScene::scene() { return sceneWith(create()); }

engine::Ref<TutorialScene> TutorialScene::create() { return engine::makeInitialised<TutorialScene>(); }

bool TutorialScene::init()
{
    if (!BaseScene::init()) return false;
    GameManager& game = GameManager::sharedGameManager();
    if (game.patients.size() > patientIndex) tutorialPatient = game.patients[patientIndex].get();
    if (game.treatments.size() > treatmentIndex) tutorialTreatment = game.treatments[treatmentIndex].get();
    setBackground("0_MainMenu/bg.png");
    addSkipButton();
    return true;
}

void TutorialScene::addSkipButton()
{
    using namespace engine;
    skipButton = MenuItemImage::create("Tutorial/skip.png", "Tutorial/skip.png", [this](MenuItem&) { tutorialEnds(); });
    skipButton->setPosition(backgroundSize.width * 0.7f, backgroundSize.height * 0.22f);
    skipButton->runAction(
        RepeatForever::create(Sequence::create(ScaleTo::create(0.6f, 1.1f), ScaleTo::create(0.6f, 1.0f))));
    skipButton->runAction(
        RepeatForever::create(Sequence::create(RotateTo::create(1.0f, 5.0f), RotateTo::create(1.0f, -5.0f))));
    Ref<Menu> menu = Menu::create({skipButton});
    menu->setPosition(0, 0);
    addChild(menu);
}

void TutorialScene::tutorialEnds()
{
    if (engine::Ref<engine::Scene> next = makeWaitingRoomScene())
        engine::Director::instance().replaceScene(
            engine::TransitionFade::create(0.5f, next, engine::Color3B{255, 255, 255}));
    else
        engine::log("Screens: the waiting room could not be built; staying in the tutorial");
    SoundManager::sharedSoundManager().playButtonClick();
}
