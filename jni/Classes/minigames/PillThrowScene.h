#pragma once

#include "engine/Label.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "floors/BaseScene.h"

/// The pill throw: a bacterium sweeps across the top of the screen and the player flicks pills
/// up at it. Five hits within 30 seconds knock it out (success); otherwise the time runs out
/// (failure).
class PillThrowScene : public BaseScene {
public:
    /// A new scene holding one new PillThrowScene.
    static engine::Ref<engine::Scene> scene();
    static engine::Ref<PillThrowScene> create();
    /// Has the HUD's font opened at its two sizes, with the characters it shows, and the texts
    /// the HUD opens with drawn, over the coming frames (engine::Label::preloadFont and
    /// preloadText), so that the frame that builds it draws none. No other screen uses them.
    static void preloadTexts();
    /// Has the texts the HUD shows later drawn ahead too, every second of the countdown and
    /// every life left, so that no frame that changes the HUD draws one (listed apart: listing
    /// them costs a frame a share of its time).
    static void preloadLaterTexts();

    bool init() override;
    /// The bacterium with its eye and face, sweeping left and right.
    void setCharacter();
    /// The life and timer labels and the exit button.
    void setHud();
    /// A fresh pill waiting at the bottom centre, growing in; any waiting pill goes.
    void addNewPill();
    /// Makes the sweep faster (down to `fastestSweepSeconds`) and runs five more crossings.
    void increaseMotionSpeedCallback();
    /// A thrown pill has landed: a hit if it lies on the bacterium.
    void removePillCallback(engine::Node* thrownPill);
    void shakeEyes();
    void setsmile();
    /// The knock-out: the bacterium tumbles down the screen, then success.
    void bacteriaDies();
    void setBottomAnchor();
    void setTopAnchor();
    void BacteriaActionEnded();
    /// Every second: shows the seconds left and counts down; runs out after zero.
    void startTimer();
    void onTimerFinished();
    /// Reports the treatment's result (BaseScene counts only the first report of a screen).
    void endScene(bool won);

    void touchesBegan(const engine::TouchSet& touches) override;
    void touchesMoved(const engine::TouchSet& touches) override;
    void touchesEnded(const engine::TouchSet& touches) override;

    static constexpr int startingLife = 5;
    static constexpr int startingSeconds = 30;
    static constexpr float startingSweepSeconds = 3.0f;
    static constexpr float fastestSweepSeconds = 2.0f;
    /// The move event of a touch whose position decides the throw.
    static constexpr int throwMoveEvent = 5;
    /// Crossings (there and back) between two speed-ups.
    static constexpr int sweepsPerSpeed = 5;
    /// Tag of the hit particles on the bacterium.
    static constexpr int hitEffectTag = 10;

    engine::Ref<engine::ParticleSystem> hitEffect;
    /// Child of `background`; its position is its lower left corner.
    engine::Ref<engine::Sprite> bacterium;
    engine::Ref<engine::Sprite> eye;
    /// The pill waiting to be thrown; tag 1 while held.
    engine::Ref<engine::Sprite> pill;
    engine::Ref<engine::Sprite> face;
    /// Set by the knock-out: no pill can be picked up afterwards.
    bool finished = false;
    int hitsNeeded = startingLife;
    int life = startingLife;
    /// Seconds for one crossing of the bacterium.
    float sweepTime = startingSweepSeconds;
    /// Move events since the pill was picked up.
    int moveCount = 0;
    engine::Vec2 swipeStart;
    engine::Vec2 swipeEnd;
    int secondsLeft = startingSeconds;
    engine::Ref<engine::Label> lifeLabel;
    engine::Ref<engine::Label> timerLabel;
    engine::Ref<engine::Label> timeCaption;

private:
    /// Five crossings there and back at the current sweep time, then a speed-up.
    void runSweep();
    void showFace(const char* picture);
};
