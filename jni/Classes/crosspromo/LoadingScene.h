#pragma once

#include "floors/BaseScene.h"

/// The cross-promotion splash: a spinning circle while the configuration request is started
/// and its catalogue awaited, then a fade to the play screen that leads on to the next scene.
class LoadingScene : public BaseScene {
public:
    /// Seconds after which the sign-in answer is looked at (network up).
    static constexpr float signInCheckSeconds = 2;
    /// Seconds after which the screen stops waiting for the games service (network up).
    static constexpr float giveUpSeconds = 8;
    /// Seconds after which the screen moves on without a network.
    static constexpr float offlineSeconds = 3;

    /// A loading screen that leads, through the play screen, to `nextScene` (kept).
    static engine::Ref<LoadingScene> create(const engine::Ref<engine::Scene>& nextScene);
    static engine::Ref<LoadingScene> create();
    static engine::Ref<engine::Scene> scene();
    ~LoadingScene() override;

    bool init() override;
    bool init(const engine::Ref<engine::Scene>& nextScene);
    /// The back key is ignored.
    void keyBackClicked() override {}

    /// Starts the request once the games service has answered a sign-in attempt.
    void onSignedInResponse();
    /// Starts the request if nobody has yet; without a signed-in player also moves on at once.
    void moveWithoutLoadComplete();
    /// The first call fades to the play screen; later calls do nothing.
    void moveToNextScene();

    engine::Scene* nextScene() const { return nextScene_.get(); }
    bool movedOn() const { return movedOn_; }

private:
    engine::Ref<engine::Scene> nextScene_;
    bool movedOn_ = false;
};
