#pragma once

#include "engine/Layer.h"
#include "engine/LayerColor.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"

#include <cstddef>
#include <cstdint>

class BaseGameScene;
class FloorScene;
class Floor;

/// The lift of a floor: an invisible touch area over the call button painted in the floor's
/// background, the floor chooser it opens, and the doors with the floor-number bar that close
/// over the screen, count the floors during a ride and open again on the new floor.
///
/// Idle (doors gone, call area live) -> chooser open (touches off; the close button goes back
/// to idle) -> doors closing -> counting -> the new floor replaces the scene; there: doors
/// closed -> opening -> idle. The owner hears of the chooser opening (onStarted), of the
/// chooser closing without a choice (onSelectionClosed) and of the doors being open (onOpened).
///
/// Behind the scenes, a step a frame: the chooser and the doors are built ahead while the lift
/// is idle; after a choice the new floor's pictures are listed for decoding, and once the doors
/// are shut the new floor is built (FloorScene::Build::InSteps), its last step on arrival.
class LiftLayer : public engine::Layer {
public:
    /// A hook of the owning floor, called virtually.
    using Hook = void (BaseGameScene::*)();

    /// A layer of content size `size` (the floor's background size) at (0, 0) that reports to
    /// `owner` (not owned; the floor owns this layer).
    static engine::Ref<LiftLayer> create(BaseGameScene* owner, Hook onOpened, Hook onStarted, Hook onSelectionClosed,
                                         engine::Size size);
    bool init(BaseGameScene* owner, Hook onOpened, Hook onStarted, Hook onSelectionClosed, engine::Size size);
    ~LiftLayer() override;

    /// Adds the call area and lets it take touches.
    void addLiftProps();
    /// Arrival on a floor: the doors show closed and open after 0.5 s.
    void openLift();
    /// A touch that ends inside the call area opens the chooser.
    void touchesEnded(const engine::TouchSet& touches) override;
    /// Shows the floor chooser.
    void liftButtonPressed();
    /// A floor button of the chooser was tapped: the ride begins.
    void onFloorSelected(engine::MenuItem& item);
    /// The chooser's close button was tapped.
    void crossButtonPressed();
    /// The layer's touch delivery on or off.
    virtual void enableTouches(bool on);

    /// Tags of the number bar's lit arrows; the lit floor numbers carry their floor number.
    static constexpr int upArrowTag = 10;
    static constexpr int downArrowTag = 11;
    /// Opacity of the chooser button of the floor the lift is on.
    static constexpr uint8_t currentFloorOpacity = 70;
    static constexpr float doorSeconds = 1.0f;
    static constexpr float arrivalWaitSeconds = 0.5f;
    static constexpr float floorSeconds = 1.0f;
    static constexpr float chooserGrowSeconds = 0.75f;

    int32_t fromNumber = 0;
    int32_t toNumber = 0;
    int32_t selectedFloorIndex = 0;
    engine::Ref<engine::LayerColor> callArea;
    engine::Ref<engine::Sprite> chooser;
    engine::Ref<engine::Sprite> rightDoor;
    engine::Ref<engine::Sprite> leftDoor;
    engine::Ref<engine::Sprite> numberBar;
    /// The floor that owns this layer; not owning.
    BaseGameScene* owner = nullptr;
    Hook onOpenedHook = nullptr;
    Hook onStartedHook = nullptr;
    Hook onSelectionClosedHook = nullptr;

private:
    void addLiftDoors();
    void removeLiftDoors();
    void openDoors();
    void doorsOpened();
    void startLift();
    void doorsClosed();
    void moveLift();
    void startNextScene();
    /// Has the worker decode the next part of the chosen floor's pictures (FloorPictures::
    /// forFloor, a part a call), and with the last one parse its particle files.
    void preloadSelectedFloor();
    /// Begins the chosen floor and has its steps but the last run a frame each from the next
    /// frame on, while the lift counts.
    void beginNextFloor();
    /// A frame's step of the next floor's build, once the pictures listed are decoded.
    void buildNextFloor();
    /// The floor chooser for the player's current floor, not yet shown.
    engine::Ref<engine::Sprite> makeChooser();
    /// The doors and the number bar, open, lighting the player's floor; not yet added.
    struct Doors {
        engine::Ref<engine::Sprite> right;
        engine::Ref<engine::Sprite> left;
        engine::Ref<engine::Sprite> bar;
        const Floor* litFloor = nullptr;
    };
    Doors makeDoors() const;
    /// Has the chooser of the next tap on the call button built in a frame of its own.
    void prepareChooser();
    void callOwner(Hook hook);
    /// The chosen floor, or null if the choice names no floor.
    Floor* selectedFloor() const;
    /// The floor number of the chosen floor, or 0 if the choice names no floor.
    int32_t targetNumber() const;

    /// The floor the ride goes to, while the ride builds it; the arrival finishes and shows it.
    engine::Ref<FloorScene> nextFloor_;
    /// How many parts of the chosen floor's pictures are listed.
    std::size_t listedParts_ = 0;
    /// The chooser built ahead, and the floor number whose button it dims.
    engine::Ref<engine::Sprite> readyChooser_;
    int32_t readyChooserFloor_ = 0;
    /// The chooser a floor was picked in, off the screen, until it is freed.
    engine::Ref<engine::Sprite> retiredChooser_;
    static constexpr float retiredChooserSeconds = 0.25f;
    /// The doors built ahead, for the next ride.
    Doors readyDoors_;
};
