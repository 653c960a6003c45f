#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/Geometry.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

namespace engine {
class RenderTexture;
}

/// The layer every full-screen page of the game derives from: a centred background picture
/// whose size is the coordinate frame of all layout, the device keys, the drop-down HUD menu
/// of the floors, the mini-games' exit button and the common end of every mini-game.
/// Nothing here lasts beyond one screen: the drop-down and the sound button start anew.
class BaseScene : public engine::Layer {
public:
    /// A new scene holding one new BaseScene.
    static engine::Ref<engine::Scene> scene();
    static engine::Ref<BaseScene> create();

    /// A new scene holding `screen`; empty when `screen` is (its init failed).
    template <class Screen>
    static engine::Ref<engine::Scene> sceneWith(const engine::Ref<Screen>& screen)
    {
        if (!screen) return {};
        engine::Ref<engine::Scene> holder = engine::Scene::create();
        holder->addChild(screen);
        return holder;
    }

    /// Initialises the layer, switches the back and menu keys on and obtains the game
    /// manager (creating it, with the data, the player and the patient timer, on the first
    /// screen). The floors and the result screen use their own init, which leaves the keys off.
    bool init() override;
    /// Saves the game, pauses the music and ends the application (exit status 0).
    void keyBackClicked() override;
    /// Pauses the music and ends the application without saving.
    void keyMenuClicked() override;

    /// `file` centred on the window at z-order 0, stored as `background`; `backgroundSize`
    /// becomes the picture's size.
    void setBackground(const std::string& file);
    /// Beside the background, past its left and right edges, the scene's side panels from
    /// the picture named like `file` with _sides before its extension, when the resources have one (its right half for
    /// the left side, its left half for the right: the edges that meet the picture lie on the texture's edges), so that
    /// frames wider than the picture show no black bars. They lie outside `backgroundSize` and take no touches.
    /// Panels added before go first: a screen that changes its background picture calls this again with the new one.
    void addSidePanels(const std::string& file);
    /// The drop-down HUD menu of the floors: menu, sound and home buttons.
    void showMenuHUD();
    /// Menu button: opens or closes the drop-down (the game does not pause).
    void pauseButtonCallback();
    /// Sound button: switches the sound on or off and shows the matching picture.
    void soundButtonCallback();
    /// Home button: "game_start" interstitial, leaves the waiting room, back to the main menu.
    void homeButtonCallback();
    /// The mini-games' exit button, stored as `exitButton`.
    void addExitButton();
    /// Leaving a mini-game by its exit button counts as a failed treatment.
    void exitButtonClicked();
    /// The end of every mini-game: the treated patient is cured (`won`) or lost, the game is
    /// saved and the result screen follows. Only the first call on a screen counts: the exit
    /// button stays live while a game's own end is under way, and the later report is dropped.
    void updatePatientState(bool won);
    /// A render texture holding an outline of `sprite`, `size` points wide, in `color` at
    /// `opacity`; placed at the sprite's position for the caller to add behind it.
    engine::Ref<engine::RenderTexture> createStroke(engine::Sprite& sprite, int size, engine::Color3B color,
                                                    uint8_t opacity);

    /// Seconds of the drop-down's fade and move.
    static constexpr float hudDropSeconds = 0.5f;
    /// Z-order of the HUD menu among the background's children.
    static constexpr int hudMenuZOrder = 20;
    /// Below the background itself: the side panels never cover anything.
    static constexpr int sidePanelZOrder = -100;
    /// Z-order of the exit button's menu among the background's children.
    static constexpr int exitButtonZOrder = 100;

    /// The window size until setBackground has run, then the background picture's size.
    engine::Size backgroundSize;
    /// The background picture; most content of a screen is added to it.
    engine::Ref<engine::Sprite> background;
    /// The side panels left and right of the background, while it has them.
    std::array<engine::Ref<engine::Sprite>, 2> sidePanels;
    /// The mini-games' exit button, if added.
    engine::Ref<engine::MenuItemImage> exitButton;
    bool hudMenuOpen = false;
    /// Set by the first updatePatientState of this screen.
    bool patientStateReported = false;
    /// State of this screen's sound button; false on every new screen.
    bool soundOn = false;
    engine::Ref<engine::Menu> hudMenu;
    engine::Ref<engine::MenuItemImage> homeButton;
    engine::Ref<engine::MenuItemImage> menuButton;
    engine::Ref<engine::MenuItemImage> soundButton;
};
