#pragma once

#include "BaseScene.h"

class TolmoPrivacyPolicyX;

/// The title screen: the first screen of the game and where the home button and the game-over
/// panel lead back to. Play opens the tutorial on the first Play of a launch and the waiting
/// room after that; the privacy notice opens by itself until the player has accepted it.
class MainMenuScene : public BaseScene {
public:
    /// A new scene holding one new main menu.
    static engine::Ref<engine::Scene> scene();
    static engine::Ref<MainMenuScene> create();

    /// Music, background, buttons, then the privacy notice if it has not been accepted.
    bool init() override;
    /// The play, more-fun, feedback and (once accepted) privacy buttons in one menu.
    void setButtons();
    /// Opens the privacy notice while "TolmoPrivacyPolicy" is not set.
    void showPrivacyPolicy();

    void playButtonCallBack(engine::MenuItem& sender);
    void moreFunButtonCallBack(engine::MenuItem& sender);
    void feedbackButtonCallback();
    /// Opens a fresh privacy notice in place of the open one; `sender` may be null.
    void ppxBtnCalled(engine::MenuItem* sender);

    /// Settings-store key of the accepted privacy notice.
    static constexpr const char* privacyPolicyKey = "TolmoPrivacyPolicy";
    /// Z-order of the privacy notice on the menu layer.
    static constexpr int privacyScreenZOrder = 80;

    /// The privacy notice this menu opened last, a child of this layer, or null; not owning.
    TolmoPrivacyPolicyX* privacyScreen = nullptr;
    engine::Ref<engine::Menu> menu;
    engine::Ref<engine::MenuItemImage> playButton;
    engine::Ref<engine::MenuItemImage> moreFunButton;
    engine::Ref<engine::MenuItemImage> feedbackButton;
    /// Always made; in the menu only when the notice had been accepted when the menu was built.
    engine::Ref<engine::MenuItemImage> privacyButton;
};
