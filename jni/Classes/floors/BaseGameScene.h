#pragma once

#include "BaseScene.h"
#include "HudLayer.h"
#include "LiftLayer.h"
#include "engine/Geometry.h"
#include "engine/Sprite.h"

#include <string>

class Treatment;

/// Base of the four hospital floors and of the result screen: the walking nurse, the HUD
/// strip, the lift and the help bar, the hooks through which the lift and the nurse report
/// back, and the start of a treatment's mini-game. The floors build themselves and answer the
/// lift's hooks through FloorScene; the result screen never triggers the hooks.
class BaseGameScene : public BaseScene {
public:
    /// The engine layer's init (not BaseScene's, so the device keys stay off) and the game
    /// manager. Returns true.
    bool init() override;

    /// Hooks each floor replaces; the base versions report a programming error.
    /// The floor's own touches, the lift's and the HUD's, together.
    virtual void enableTouches(bool on);
    /// The lift's doors are fully open.
    virtual void onLiftOpened();
    /// The floor chooser opened.
    virtual void onLiftStarted();
    /// The chooser closed without a choice.
    virtual void onLiftSelectionClosed();
    /// The nurse arrived at the patient she was sent to.
    virtual void checkPatient();

    /// Builds the nurse at her home spot next to the lift (z-order 11 on the background).
    void addNurse();
    /// Walks the nurse to `point` in 2 s; with `checkOnArrival` she faces right and checkPatient
    /// runs when she arrives, without it she faces left (walking home). A walk already under
    /// way stops at once.
    void moveNurse(engine::Vec2 point, bool checkOnArrival);
    /// Ends a walk: facing right, legs straight, footsteps off, no actions left on the nurse.
    void stopNurse();
    /// The HUD strip on the background at z-order 20; without `withScores`, its score and lives
    /// come with hudLayer->addScores().
    void addHud(bool withScores = true);
    /// The lift on the background at z-order 22, reporting to this floor's three lift hooks.
    void addLift();
    /// A help bar with `text` on the background at z-order 23; it goes away by itself.
    void showHelp(const std::string& text);
    /// Opens the intro of the treatment's mini-game through a 2 s fade through white and plays
    /// the click (the click also when no intro could be built).
    void startMiniGame(const Treatment& treatment);
    /// Has the pictures of the intro startMiniGame would open decoded from now on, so that the
    /// intro finds them ready (call it a walk or a look ahead).
    void preloadMiniGame(const Treatment& treatment);
    /// The mini-game number for a treatment name; names it does not know give 1.
    static int miniGameNumber(const std::string& treatmentName);

    /// The nurse's home spot, as fractions of the background size.
    static constexpr engine::Vec2 nurseHome{0.24f, 0.39f};
    static constexpr float nurseWalkSeconds = 2.0f;
    static constexpr int nurseZOrder = 11;
    static constexpr int hudZOrder = 20;
    static constexpr int liftZOrder = 22;
    static constexpr int helpZOrder = 23;
    static constexpr float miniGameFadeSeconds = 2.0f;

    engine::Ref<engine::Sprite> nurseBody;
    engine::Ref<engine::Sprite> nurseBackLeg;
    engine::Ref<engine::Sprite> nurseFrontLeg;
    engine::Ref<LiftLayer> liftLayer;
    engine::Ref<HudLayer> hudLayer;

protected:
    /// The lift call box with its blinking light at (0.365, 0.75) on the background, drawn over
    /// the call button of the floor's picture.
    void addLiftCallBox();
    /// The nurse's home spot in background coordinates.
    engine::Vec2 nurseHomePosition() const;
    /// The "Assert error" message box of a hook that the floor should have replaced.
    static void reportMissingOverride(const char* operation, int line);
};
