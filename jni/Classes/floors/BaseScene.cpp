/*
 * Builds the parts that full-screen pages share and carries out the common end of a mini-game.
 * setBackground comes first: it sets the background picture and its size, by which the HUD menu,
 * exit button and side panels are placed as children of that picture. The HUD buttons act through
 * callbacks that keep their state in this screen's flags. The exit button and a mini-game's own
 * end both go through updatePatientState, which changes the shared game data, saves it and fades
 * to the result screen.
 */
#include "BaseScene.h"

#include <cassert>
#include <cmath>
#include <numbers>

#include "FloorPictures.h"
#include "MainMenuScene.h"
#include "SceneFactory.h"
#include "ads/TolmoAdServiceX.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/RenderTexture.h"
#include "engine/TextureCache.h"
#include "engine/Transition.h"
#include "state/GameManager.h"
#include "state/SoundManager.h"

namespace {
constexpr engine::Color3B fadeColor{255, 255, 255};
// The sound and home buttons drop this many sound-button heights below the menu button.
constexpr float soundDrop = 1.1f;
constexpr float homeDrop = 2.2f;
}  // namespace

// An empty result from create() passes through sceneWith, so a failed init gives an empty scene
// reference.
engine::Ref<engine::Scene> BaseScene::scene() { return sceneWith(create()); }

engine::Ref<BaseScene> BaseScene::create() { return engine::makeInitialised<BaseScene>(); }

bool BaseScene::init()
{
    if (!engine::Layer::init()) return false;
    setKeypadEnabled(true);
    GameManager::sharedGameManager();
    return true;
}

void BaseScene::keyBackClicked()
{
    // Saved before the application is told to end. updatePatientState, after which the game goes
    // on, uses the background save instead.
    GameManager::sharedGameManager().saveGameState();
    SoundManager::sharedSoundManager().pauseBackgroundMusic();
    engine::Director::instance().end(0);
}

void BaseScene::keyMenuClicked()
{
    SoundManager::sharedSoundManager().pauseBackgroundMusic();
    engine::Director::instance().end(0);
}

void BaseScene::setBackground(const std::string& file)
{
    // Holds the window size just long enough to centre the picture; from the contentSize line on
    // it is the picture's size, which addSidePanels relies on.
    backgroundSize = engine::Director::instance().winSize();
    background = engine::Sprite::create(file);
    background->setPosition(backgroundSize.width * 0.5f, backgroundSize.height * 0.5f);
    addChild(background, 0);
    backgroundSize = background->contentSize();
    addSidePanels(file);
}

void BaseScene::addSidePanels(const std::string& file)
{
    // Old panels go before any early return, so a new background without a sides picture does not
    // keep the panels of the previous one.
    for (engine::Ref<engine::Sprite>& panel : sidePanels) {
        if (panel) panel->removeFromParent(true);
        panel = nullptr;
    }
    if (!background) return;
    const std::string sidesFile = FloorPictures::sidePanelsOf(file);
    if (sidesFile.empty()) return;
    engine::Ref<engine::Texture2D> picture = engine::TextureCache::instance().addImage(sidesFile);
    if (!picture) return;
    const engine::Size size = picture->contentSize();
    const float half = size.width * 0.5f;
    // The right half of the texture comes first because index 0 is the left panel.
    const engine::Rect halves[] = {{half, 0, half, size.height}, {0, 0, half, size.height}};
    // With a sides picture 400 wide, half is 200. Beside a background 1000 wide the centres are
    // -100 and 1100, so the panels cover -200 to 0 and 1000 to 1200 and just touch the picture.
    const float centres[] = {-half * 0.5f, backgroundSize.width + half * 0.5f};
    for (std::size_t side = 0; side < sidePanels.size(); ++side) {
        sidePanels[side] = engine::Sprite::createWithTexture(picture, halves[side]);
        sidePanels[side]->setPosition(centres[side], backgroundSize.height * 0.5f);
        background->addChild(sidePanels[side], sidePanelZOrder);
    }
}

void BaseScene::showMenuHUD()
{
    assert(background && "showMenuHUD before setBackground: the HUD menu is placed on the background");
    if (!background) return;
    engine::Size size = background->contentSize();
    // All three buttons start on this one spot near the top left, with sound and home hidden until
    // the drop-down opens. On a 1000 by 600 background it is (80, 540).
    engine::Vec2 spot(size.width * 0.08f, size.height * 0.9f);

    menuButton = engine::MenuItemImage::create("HUD/Menu.png", "HUD/Menu.png",
                                               [this](engine::MenuItem&) { pauseButtonCallback(); });
    menuButton->setPosition(spot);
    soundButton = engine::MenuItemImage::create("HUD/Sound.png", "HUD/Sound.png",
                                                [this](engine::MenuItem&) { soundButtonCallback(); });
    soundButton->setPosition(spot);
    soundButton->setVisible(false);
    homeButton = engine::MenuItemImage::create("HUD/Home.png", "HUD/Home.png",
                                               [this](engine::MenuItem&) { homeButtonCallback(); });
    homeButton->setPosition(spot);
    homeButton->setVisible(false);

    hudMenu = engine::Menu::create({homeButton, soundButton, menuButton});
    hudMenu->setPosition(0, 0);
    background->addChild(hudMenu, hudMenuZOrder);
}

void BaseScene::pauseButtonCallback()
{
    using namespace engine;
    // Without showMenuHUD there are no buttons, and nothing happens.
    if (!menuButton || !soundButton || !homeButton) return;
    Size size = background->contentSize();
    // Drops are measured in sound-button heights: at a height of 50 the sound button moves 55 down
    // and the home button 110.
    float step = soundButton->contentSize().height;
    // A tap during the other animation replaces it; left running, its move would add to the new
    // one and its final hide could blank a button of the open drop-down.
    soundButton->stopAllActions();
    homeButton->stopAllActions();

    if (!hudMenuOpen) {
        hudMenuOpen = true;
        soundButton->setVisible(true);
        homeButton->setVisible(true);
        // The moves below are relative, so each opening starts from the exact spot again; an
        // offset left by an interrupted animation does not add up.
        menuButton->setPosition(size.width * 0.08f, size.height * 0.9f);
        soundButton->setPosition(menuButton->position());
        homeButton->setPosition(menuButton->position());
        soundButton->runAction(
            Spawn::create(FadeIn::create(hudDropSeconds), MoveBy::create(hudDropSeconds, Vec2(0, -soundDrop * step))));
        homeButton->runAction(
            Spawn::create(FadeIn::create(hudDropSeconds), MoveBy::create(hudDropSeconds, Vec2(0, -homeDrop * step))));
    } else {
        hudMenuOpen = false;
        // Hide runs after the fade and move have finished; placed earlier it would blank the
        // button before the animation could be seen.
        soundButton->runAction(Sequence::create(
            Spawn::create(FadeOut::create(hudDropSeconds), MoveBy::create(hudDropSeconds, Vec2(0, soundDrop * step))),
            Hide::create()));
        homeButton->runAction(Sequence::create(
            Spawn::create(FadeOut::create(hudDropSeconds), MoveBy::create(hudDropSeconds, Vec2(0, homeDrop * step))),
            Hide::create()));
    }
}

void BaseScene::soundButtonCallback()
{
    if (!soundButton) return;
    SoundManager& sound = SoundManager::sharedSoundManager();
    if (soundOn) {
        soundOn = false;
        sound.soundsOff();
        // Only the picture is exchanged; the button keeps its position and callback.
        soundButton->setNormalImage(engine::Sprite::create("HUD/Sound_disabled.png"));
    } else {
        soundOn = true;
        sound.soundsOn();
        soundButton->setNormalImage(engine::Sprite::create("HUD/Sound.png"));
    }
}

void BaseScene::homeButtonCallback()
{
    TolmoAdServiceX::sharedTolmoAdServiceX()->NAS_ShowInterstitial(TolmoAdServiceX::placementGameStart);
    GameManager& game = GameManager::sharedGameManager();
    game.waitingRoomScene = nullptr;
    // A plain pointer to the first floor, which game.floors goes on owning; null when there are no
    // floors.
    game.player->currentFloor = game.floors.empty() ? nullptr : game.floors.front().get();
    engine::Director::instance().replaceScene(engine::TransitionFade::create(0.5f, MainMenuScene::scene(), fadeColor));
}

void BaseScene::addExitButton()
{
    assert(background && "addExitButton before setBackground: the exit button is placed on the background");
    if (!background) return;
    exitButton = engine::MenuItemImage::create("1_WaitingRoom/button_exit.png", "1_WaitingRoom/button_exit.png",
                                               [this](engine::MenuItem&) { exitButtonClicked(); });
    // On a 1000 by 600 background this is (133, 510).
    exitButton->setPosition(backgroundSize.width * 0.133f, backgroundSize.height * 0.85f);
    engine::Ref<engine::Menu> menu = engine::Menu::create({exitButton});
    menu->setPosition(0, 0);
    background->addChild(menu, exitButtonZOrder);
}

void BaseScene::exitButtonClicked() { updatePatientState(false); }

void BaseScene::updatePatientState(bool won)
{
    // If the player taps exit while a win is being played out, the exit's false counts and the
    // later true is ignored, so one treatment never changes both score and lives.
    if (patientStateReported) return;
    patientStateReported = true;
    SoundManager& sound = SoundManager::sharedSoundManager();
    GameManager& game = GameManager::sharedGameManager();
    sound.playBackgroundMusic();

    for (const engine::Ref<Floor>& floor : game.floors) {
        // The floor is found by its exact name; if none has it, the player's current floor stays
        // unchanged.
        if (floor->name == "Waiting Room") {
            game.player->currentFloor = floor.get();
            break;
        }
    }
    for (const engine::Ref<Patient>& patient : game.patients) {
        // Only the first patient in treatment is settled, because the loop breaks after it. With
        // none in treatment, score and lives stay as they are, but the save and the result screen
        // still follow.
        if (patient->state != PatientState::InTreatment) continue;
        if (won) {
            game.player->score += 1;
            patient->state = PatientState::Cured;
        } else {
            game.player->lives -= 1;
            patient->state = PatientState::Lost;
        }
        break;
    }
    // In the frame that shows the result: the disk is not waited for.
    game.saveGameStateInBackground();

    // The score, lives and patient state are already changed and their save requested, so the
    // outcome counts even when no result screen can be built.
    if (engine::Ref<engine::Scene> result = makeEndGameScene())
        engine::Director::instance().replaceScene(engine::TransitionFade::create(2.0f, result, fadeColor));
    else
        engine::log("Screens: the result screen could not be built; staying on this screen");
    sound.playButtonClick();
}

// Draws the sprite itself 24 times, shifted around a circle of radius size, into a larger texture;
// the copies together form the outline. The sprite's position, colour, opacity, visibility and
// blending are changed for this and put back before returning.
engine::Ref<engine::RenderTexture> BaseScene::createStroke(engine::Sprite& sprite, int size, engine::Color3B color,
                                                           uint8_t opacity)
{
    using namespace engine;
    // Both empty returns come before the sprite is touched, so there is nothing to restore on
    // those paths.
    if (!sprite.texture()) {
        log("Screens: no outline for a sprite without a picture");
        return {};
    }
    Size textureSize = sprite.texture()->contentSize();
    float border = static_cast<float>(size);
    // The border is added on both sides so that shifted copies are not cut off: a 100 by 50
    // picture with size 4 needs 108 by 58.
    Ref<RenderTexture> stroke = RenderTexture::create(static_cast<int>(textureSize.width + 2 * border),
                                                      static_cast<int>(textureSize.height + 2 * border));
    if (!stroke) return {};

    Vec2 position = sprite.position();
    Color3B oldColor = sprite.color();
    uint8_t oldOpacity = sprite.opacity();
    bool wasVisible = sprite.isVisible();
    BlendFunc oldBlend = sprite.blendFunc();

    sprite.setColor(color);
    sprite.setOpacity(opacity);
    // A hidden sprite would leave the outline empty, so it is shown while it is drawn.
    sprite.setVisible(true);
    sprite.setBlendFunc(BlendFunc::additive());

    // The sprite is placed by its anchor point, so the anchor decides where the middle position
    // lies. For the 100 by 50 picture with anchor (0.5, 0.5) and border 4 it is (54, 29).
    Vec2 centre(textureSize.width * sprite.anchorPoint().x + border,
                textureSize.height * sprite.anchorPoint().y + border);
    stroke->begin();
    // Steps of 15 degrees: 0 shifts the copy straight up by the border, 90 to the right, 180 down.
    // 360 is left out because it would repeat 0.
    for (int degrees = 0; degrees < 360; degrees += 15) {
        float radians = static_cast<float>(degrees) * std::numbers::pi_v<float> / 180.0f;
        sprite.setPosition(centre.x + std::sin(radians) * border, centre.y + std::cos(radians) * border);
        stroke->drawNode(sprite);
    }
    stroke->end();

    sprite.setPosition(position);
    sprite.setColor(oldColor);
    sprite.setBlendFunc(oldBlend);
    sprite.setVisible(wasVisible);
    sprite.setOpacity(oldOpacity);
    // This is the sprite's position in its parent, so the outline lines up when the caller adds it
    // to the same parent.
    stroke->setPosition(position);
    return stroke;
}
