#include "LiftLayer.h"

#include "BaseGameScene.h"
#include "FloorPictures.h"
#include "FloorScene.h"
#include "SceneFactory.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/ParticleFileCache.h"
#include "engine/TextureCache.h"
#include "state/GameManager.h"
#include "state/SoundManager.h"

#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr engine::Color4B callAreaColor{255, 100, 100, 0};
constexpr float numberScale = 1.0f;
constexpr float arrowScale = 2.0f;
constexpr int blinksPassing = 5;
constexpr int blinksArriving = 8;
constexpr float arrowBlinkSeconds = 0.25f;
// A floor's pictures (FloorPictures::forFloor) in the parts that the lift lists a frame each.
// The lift's and every floor's were listed for the floor being left too, so the cache has them
// and they go first; the new floor's own, which the worker decodes, last, so that the first of
// them reach the GPU in the frames after the listing rather than in its frames.
using PicturesOfFloor = std::vector<std::string> (*)(const std::string& floorName);
constexpr PicturesOfFloor floorPictureParts[] = {
    [](const std::string&) { return FloorPictures::lift(); },
    [](const std::string&) { return FloorPictures::everyFloor(); },
    &FloorPictures::floorOwn,
};

// Gives 0 when the player is on no floor, the same value targetNumber uses for "no floor", so real
// floors need numbers other than 0.
int32_t currentFloorNumber()
{
    const Floor* floor = GameManager::sharedGameManager().player->currentFloor;
    return floor ? floor->floorNumber : 0;
}

}  // namespace

engine::Ref<LiftLayer> LiftLayer::create(BaseGameScene* owner, Hook onOpened, Hook onStarted, Hook onSelectionClosed,
                                         engine::Size size)
{
    return engine::makeInitialised<LiftLayer>(owner, onOpened, onStarted, onSelectionClosed, size);
}

bool LiftLayer::init(BaseGameScene* owner, Hook onOpened, Hook onStarted, Hook onSelectionClosed, engine::Size size)
{
    if (!engine::Layer::init()) return false;
    this->owner = owner;
    onOpenedHook = onOpened;
    onStartedHook = onStarted;
    onSelectionClosedHook = onSelectionClosed;
    setContentSize(size);
    setPosition(0, 0);
    return true;
}

// Defined where FloorScene is a complete type, for the handle to the next floor.
LiftLayer::~LiftLayer() = default;

// The hook is a member function pointer, so it needs the owner object to be called on; a missing
// owner or hook makes this a no-op.
void LiftLayer::callOwner(Hook hook)
{
    if (owner && hook) (owner->*hook)();
}

void LiftLayer::addLiftProps()
{
    engine::Size size = contentSize();
    callArea = engine::LayerColor::create(callAreaColor, engine::Size(0.2f * size.width, 0.3f * size.height));
    callArea->setPosition(0.18f * size.width, 0.58f * size.height);
    addChild(callArea);
    setTouchEnabled(true);
    // The chooser and the doors of the next ride, ready before the call button is tapped.
    engine::TextureCache::instance().preloadAsync(FloorPictures::lift());
}

void LiftLayer::enableTouches(bool on) { setTouchEnabled(on); }

void LiftLayer::touchesEnded(const engine::TouchSet& touches)
{
    // There is no area to hit until addLiftProps has run.
    if (!callArea) return;
    for (const engine::Touch* touch : touches) {
        // The touch is converted into this layer's space because the area's bounding box is
        // measured in its parent, this layer.
        if (callArea->boundingBox().containsPoint(convertToNodeSpace(touch->location))) {
            liftButtonPressed();
            // One hit is enough: further touches of the same set must not press the button again.
            return;
        }
    }
}

LiftLayer::Doors LiftLayer::makeDoors() const
{
    using namespace engine;
    Size size = contentSize();
    GameManager& game = GameManager::sharedGameManager();

    Doors doors;
    doors.litFloor = game.player->currentFloor;
    doors.right = Sprite::create("Common/lift_right.png");
    doors.right->setPosition(size.width + doors.right->contentSize().width / 2, size.height / 2);
    doors.left = Sprite::create("Common/lift_left.png");
    doors.left->setPosition(-doors.left->contentSize().width / 2, size.height / 2);
    doors.bar = Sprite::create("Common/lift_number_bar.png");
    doors.bar->setPosition(size.width / 2, size.height + doors.bar->contentSize().height / 2);

    Size bar = doors.bar->contentSize();
    auto addToBar = [&](const std::string& file, Vec2 fraction, float scale, int tag, bool visible) {
        Ref<Sprite> sprite = Sprite::create(file);
        sprite->setPosition(fraction.x * bar.width, fraction.y * bar.height);
        sprite->setScale(scale);
        sprite->setVisible(visible);
        doors.bar->addChild(sprite, 0, tag);
    };
    addToBar("Common/lift_button_up_default.png", {0.8f, 0.5f}, arrowScale, Node::invalidTag, true);
    addToBar("Common/lift_button_up_selected.png", {0.8f, 0.5f}, arrowScale, upArrowTag, true);
    addToBar("Common/lift_button_down_default.png", {0.2f, 0.5f}, arrowScale, Node::invalidTag, true);
    addToBar("Common/lift_button_down_selected.png", {0.2f, 0.5f}, arrowScale, downArrowTag, true);
    for (std::size_t i = 0; i < game.floors.size(); ++i) {
        const Floor& floor = *game.floors[i];
        Vec2 spot(0.28f + 0.14f * static_cast<float>(i), 0.5f);
        addToBar(floor.getFloorNumberImageName(), spot, numberScale, Node::invalidTag, true);
        addToBar(floor.getFloorNumberSelectedImageName(), spot, numberScale, floor.floorNumber,
                 &floor == doors.litFloor);
    }
    return doors;
}

void LiftLayer::addLiftDoors()
{
    removeLiftDoors();
    // The doors built ahead light the player's floor of then; built now when she is elsewhere.
    Doors doors = std::move(readyDoors_);
    readyDoors_ = Doors{};
    if (!doors.right || doors.litFloor != GameManager::sharedGameManager().player->currentFloor) doors = makeDoors();
    rightDoor = std::move(doors.right);
    leftDoor = std::move(doors.left);
    numberBar = std::move(doors.bar);
    addChild(rightDoor);
    addChild(leftDoor);
    addChild(numberBar);
}

void LiftLayer::removeLiftDoors()
{
    // Pointers to the members are looped over, so that reset() empties the members themselves and
    // not copies.
    for (engine::Ref<engine::Sprite>* part : {&rightDoor, &leftDoor, &numberBar}) {
        if (*part) (*part)->removeFromParent(true);
        part->reset();
    }
}

void LiftLayer::openLift()
{
    using namespace engine;
    addLiftDoors();
    Size size = contentSize();
    // Closed position: each door's inner edge meets the other at the middle of the screen, and the
    // bar hangs from the top edge.
    rightDoor->setPosition(size.width / 2 + rightDoor->contentSize().width / 2, size.height / 2);
    leftDoor->setPosition(size.width / 2 - leftDoor->contentSize().width / 2, size.height / 2);
    numberBar->setPosition(size.width / 2, size.height - numberBar->contentSize().height / 2);
    // A move by nothing serves as the pause before the doors part.
    runAction(
        Sequence::create(MoveBy::create(arrivalWaitSeconds, Vec2(0, 0)), CallFunc::create([this] { openDoors(); })));
}

void LiftLayer::openDoors()
{
    using namespace engine;
    Size size = contentSize();
    // The right door alone carries the callback; the left door and the bar move for the same
    // doorSeconds, so its end stands for all three.
    rightDoor->runAction(Sequence::create(
        MoveTo::create(doorSeconds, Vec2(size.width + rightDoor->contentSize().width / 2, size.height / 2)),
        CallFunc::create([this] { doorsOpened(); })));
    leftDoor->runAction(MoveTo::create(doorSeconds, Vec2(-leftDoor->contentSize().width / 2, size.height / 2)));
    numberBar->runAction(
        MoveTo::create(doorSeconds, Vec2(size.width / 2, size.height + numberBar->contentSize().height / 2)));
    SoundManager::sharedSoundManager().playLiftOpenSound();
}

void LiftLayer::doorsOpened()
{
    removeLiftDoors();
    callOwner(onOpenedHook);
    prepareChooser();
}

void LiftLayer::prepareChooser()
{
    // A timer set in a touch fires in that touch's frame, so the first only sets the second:
    // the chooser is built in a frame after the one that asks, which has work of its own.
    scheduleOnce(
        "buildChooser",
        [this](float) {
            scheduleOnce(
                "buildChooser",
                [this](float) {
                    if (!chooser) {
                        readyChooser_ = makeChooser();
                        readyChooserFloor_ = currentFloorNumber();
                    }
                    // The doors that a ride adds, in a frame of their own after it.
                    scheduleOnce(
                        "buildDoors",
                        [this](float) {
                            if (!rightDoor) readyDoors_ = makeDoors();
                        },
                        0);
                },
                0);
        },
        0);
}

void LiftLayer::liftButtonPressed()
{
    using namespace engine;
    // Only one chooser at a time; the layer's touches are off while it is open anyway.
    if (chooser) return;
    callOwner(onStartedHook);
    SoundManager::sharedSoundManager().playPopupSound();
    setTouchEnabled(false);

    unschedule("buildChooser");
    // Built now when it is not ready, or dims another floor than the player's.
    if (!readyChooser_ || readyChooserFloor_ != currentFloorNumber()) readyChooser_ = makeChooser();
    chooser = std::move(readyChooser_);
    chooser->setScale(0.5f);
    addChild(chooser);
    chooser->runAction(EaseElasticOut::create(ScaleTo::create(chooserGrowSeconds, 1.0f)));
}

engine::Ref<engine::Sprite> LiftLayer::makeChooser()
{
    using namespace engine;
    GameManager& game = GameManager::sharedGameManager();
    Size size = contentSize();
    Ref<Sprite> made = Sprite::create("Common/lift_popup_background.png");
    made->setPosition(size.width / 2, size.height / 2);
    Size popup = made->contentSize();

    auto cross = MenuItemImage::create("Common/lift_cross_button.png", "Common/lift_cross_button.png",
                                       [this](MenuItem&) { crossButtonPressed(); });
    cross->setPosition(popup.width, popup.height);

    const Vec2 spots[] = {{0.25f, 0.7f}, {0.75f, 0.7f}, {0.25f, 0.3f}, {0.75f, 0.3f}};
    int32_t current = currentFloorNumber();
    std::vector<Ref<MenuItem>> items;
    for (std::size_t i = 0; i < game.floors.size() && i < std::size(spots); ++i) {
        const Floor& floor = *game.floors[i];
        auto button = MenuItemImage::create(floor.getPopupImageName(), floor.getPopupImageName(),
                                            [this](MenuItem& item) { onFloorSelected(item); });
        button->setTag(static_cast<int>(i));
        button->setPosition(spots[i].x * popup.width, spots[i].y * popup.height);
        if (floor.floorNumber == current) {
            button->setOpacity(currentFloorOpacity);
            button->setEnabled(false);
        }
        items.push_back(button);
    }
    items.push_back(cross);
    Ref<Menu> menu = Menu::create(items);
    menu->setPosition(0, 0);
    made->addChild(menu);
    return made;
}

void LiftLayer::crossButtonPressed()
{
    callOwner(onSelectionClosedHook);
    setTouchEnabled(true);
    if (chooser) chooser->removeFromParent(true);
    chooser.reset();
    prepareChooser();
}

void LiftLayer::onFloorSelected(engine::MenuItem& item)
{
    if (chooser) {
        chooser->removeFromParent(true);
        // Freed a little later, in a frame of the ride with less to do than the tap's (its
        // nodes were a tenth of the tap's work).
        retiredChooser_ = std::move(chooser);
        scheduleOnce(
            "freeChooser", [this](float) { retiredChooser_.reset(); }, retiredChooserSeconds);
    }
    selectedFloorIndex = item.tag();
    startLift();
    // The next floor's pictures are decoded while the doors close and the lift rides. A tap is
    // handled just before the timers of the frame that shows it, so listing them waits for the
    // frame after: the timer that fires next sets the one that lists, a part a frame (the whole
    // listing, about 100 us, was a frame's longest work).
    listedParts_ = 0;
    scheduleOnce(
        "preloadFloor",
        [this](float) {
            schedule(
                "preloadFloor", [this](float) { preloadSelectedFloor(); }, 0, std::size(floorPictureParts) - 1);
        },
        0);
}

void LiftLayer::preloadSelectedFloor()
{
    const Floor* floor = selectedFloor();
    if (!floor || listedParts_ >= std::size(floorPictureParts)) return;
    engine::TextureCache::instance().preloadAsync(floorPictureParts[listedParts_++](floor->name));
    if (listedParts_ == std::size(floorPictureParts))
        engine::ParticleFileCache::instance().preload(FloorPictures::particles());
}

void LiftLayer::startLift()
{
    using namespace engine;
    addLiftDoors();
    Size size = contentSize();
    // With a 1000 wide layer and a 500 wide door, the right door's centre goes from 1250 to 750,
    // which puts its left edge at the middle, 500.
    rightDoor->runAction(Sequence::create(
        MoveTo::create(doorSeconds, Vec2(size.width / 2 + rightDoor->contentSize().width / 2, size.height / 2)),
        CallFunc::create([this] { doorsClosed(); })));
    leftDoor->runAction(
        MoveTo::create(doorSeconds, Vec2(size.width / 2 - leftDoor->contentSize().width / 2, size.height / 2)));
    numberBar->runAction(
        MoveTo::create(doorSeconds, Vec2(size.width / 2, size.height - numberBar->contentSize().height / 2)));
    SoundManager::sharedSoundManager().playLiftCloseSound();
}

Floor* LiftLayer::selectedFloor() const
{
    const GameManager& game = GameManager::sharedGameManager();
    if (selectedFloorIndex < 0 || static_cast<std::size_t>(selectedFloorIndex) >= game.floors.size()) return nullptr;
    return game.floors[static_cast<std::size_t>(selectedFloorIndex)].get();
}

int32_t LiftLayer::targetNumber() const
{
    const Floor* floor = selectedFloor();
    return floor ? floor->floorNumber : 0;
}

void LiftLayer::doorsClosed()
{
    using namespace engine;
    int32_t target = targetNumber();
    int32_t current = currentFloorNumber();
    if (target == 0 || target == current) {
        // The chooser never offers the floor the lift is on; counting towards it would never
        // end, so arrive at once.
        engine::log("Lift: ride to floor index %d from floor %d has nothing to count", selectedFloorIndex, current);
        startNextScene();
        return;
    }
    bool up = current < target;
    int32_t step = up ? 1 : -1;
    if (Node* arrow = numberBar->getChildByTag(up ? upArrowTag : downArrowTag))
        arrow->runAction(RepeatForever::create(Blink::create(arrowBlinkSeconds, 1)));
    toNumber = current + step;
    fromNumber = current;
    beginNextFloor();
    moveLift();
}

// Shows one floor of the ride and schedules the next. From 1 to 3, the first call hides 1, blinks
// 2 five times and moves the pair on to 2 and 3; the second hides 2, blinks 3 eight times and then
// changes the scene, two seconds in all.
void LiftLayer::moveLift()
{
    using namespace engine;
    SoundManager::sharedSoundManager().playLiftMovingSound();
    bool arriving = toNumber == targetNumber();
    if (Node* from = numberBar->getChildByTag(fromNumber)) from->setVisible(false);
    // Fetched before the pair moves on, since toNumber names the following floor after that.
    Node* to = numberBar->getChildByTag(toNumber);
    if (!arriving) {
        int32_t step = fromNumber < toNumber ? 1 : -1;
        fromNumber += step;
        toNumber += step;
    }
    int blinks = arriving ? blinksArriving : blinksPassing;
    // "arriving" is captured by value: when the callback runs, toNumber may already have moved on
    // to the target.
    Ref<CallFunc> next = CallFunc::create([this, arriving] { arriving ? startNextScene() : moveLift(); });
    if (to) {
        to->setVisible(true);
        to->runAction(Sequence::create(Blink::create(floorSeconds, blinks), next));
    } else {
        // A floor number without a picture on the bar: keep the timing all the same.
        runAction(Sequence::create(DelayTime::create(floorSeconds), next));
    }
}

void LiftLayer::startNextScene()
{
    GameManager& game = GameManager::sharedGameManager();
    if (game.floors.empty()) return;
    if (!selectedFloor()) {
        engine::log("Lift: floor index %d is not a floor; going to the waiting room", selectedFloorIndex);
        selectedFloorIndex = 0;
    }
    game.waitingRoomScene = nullptr;
    Floor* floor = selectedFloor();
    game.player->currentFloor = floor;
    unschedule("buildFloor");
    if (!nextFloor_) nextFloor_ = beginFloor(floor->name);
    if (!nextFloor_) return;
    // What the ride left of the build runs now: normally the arrival's step alone, all of it when
    // the ride had none or its pictures came late.
    while (nextFloor_->buildNextStep(true)) {}
    engine::Ref<engine::Scene> next = BaseScene::sceneWith(nextFloor_);
    nextFloor_.reset();
    // Shown in the next frame: the two together were the ride's longest frame.
    scheduleOnce(
        "showFloor", [next](float) { engine::Director::instance().replaceScene(next); }, 0);
}

void LiftLayer::beginNextFloor()
{
    const Floor* floor = selectedFloor();
    if (!floor) return;
    // Built a step a frame while the lift counts; it is not on the stage yet, so none of its
    // actions or timers runs before it is shown.
    nextFloor_ = beginFloor(floor->name);
    if (nextFloor_)
        schedule(
            "buildFloor", [this](float) { buildNextFloor(); }, 0);
}

void LiftLayer::buildNextFloor()
{
    // A step waits for the worker to decode what was listed: a picture it still has would keep
    // the frame waiting for it.
    if (nextFloor_ && engine::TextureCache::instance().pendingPreloads() > 0) return;
    // The last step waits for the arrival.
    if (!nextFloor_ || !nextFloor_->buildNextStep(false)) unschedule("buildFloor");
}
