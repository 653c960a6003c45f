/*
 * Drives a LiftLayer inside real floor scenes by sending taps and advancing the director's clock,
 * then checks what the lift did. A test usually starts with arriveOn, which runs a floor until its
 * doors are open, then taps the call area to get the chooser and taps a floor button to start a
 * ride. Floor index, button tag and position in the game's floor list are the same number, 0 to 3,
 * while the number bar counts from 1. Results are read from the running scene, the log of sound
 * effects, the player's current floor and the count of live nodes.
 */
#include "floors/LiftLayer.h"

#include "FloorFixture.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/TextureCache.h"
#include "engine/Transition.h"
#include "floors/LabScene.h"
#include "floors/WaitingRoomScene.h"
#include "floors/Ward1Scene.h"
#include "floors/Ward2Scene.h"
#include "state/Patient.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr const char* popupSound = "Sounds/popup_sound.wav";
constexpr const char* closeSound = "Sounds/lift_close.wav";
constexpr const char* openSound = "Sounds/lift_open.wav";
constexpr const char* movingSound = "Sounds/lift_moving.wav";

// Doors closed for 0.5 s, then 1 s to open, and a frame or two for the calls in between.
constexpr double arrivalSeconds = 1.6;

// Counts the node itself plus everything below it, so a leaf gives 1 and a node with two leaves
// gives 3. The tests set this against engine::Node::liveCount() to work out how many nodes go when
// the chooser is freed.
long subtreeSize(const engine::Node& node)
{
    long count = 1;
    for (const auto& child : node.children()) count += subtreeSize(*child);
    return count;
}

class LiftLayerTest : public FloorFixture {
protected:
    /// Puts the nurse on floor `index` and runs that floor until its doors are open.
    void arriveOn(std::size_t index)
    {
        // The current floor is set before the scenes are created, and has to name the same floor
        // as the scene that is run.
        game().player->currentFloor = game().floors[index].get();
        // The order must match game().floors, since one index selects from both. Every call
        // creates all four scenes and runs one of them.
        engine::Ref<engine::Scene> scenes[] = {WaitingRoomScene::scene(), Ward1Scene::scene(), Ward2Scene::scene(),
                                               LabScene::scene()};
        run(scenes[index]);
        advance(arrivalSeconds);
    }
    // This and lift() look up the running screen on each call. After a ride they therefore mean
    // the new floor, while a reference or pointer taken earlier still means the old one. Both need
    // a floor scene to be on screen.
    BaseGameScene& floor() { return *screenAs<BaseGameScene>(); }
    LiftLayer& lift() { return *floor().liftLayer; }

    /// A point inside the call area that the chooser never covers.
    void tapCallArea()
    {
        // The point lies 5 % in from the left edge and 5 % down from the top. For an area 100 wide
        // and 200 high at the origin that is (5, 190).
        engine::Rect area = lift().callArea->boundingBox();
        tapAt(lift(), {area.minX() + 0.05f * area.size.width, area.maxY() - 0.05f * area.size.height});
    }
    engine::MenuItem* floorButton(int index)
    {
        // A closed chooser gives null, as does an index without a button. The search first gathers
        // nodes with a tag of 0 or more, then keeps the one that is a menu item and carries the
        // wanted tag.
        if (!lift().chooser) return nullptr;
        for (engine::Node* node : findAll(lift().chooser.get(), [](engine::Node& n) { return n.tag() >= 0; }))
            if (auto* item = dynamic_cast<engine::MenuItem*>(node); item && item->tag() == index) return item;
        return nullptr;
    }
};

TEST_F(LiftLayerTest, TouchesStayOffUntilTheDoorsHaveOpened)
{
    // The steps of arriveOn are written out here without its final wait, because this test has to
    // look at the floor while its doors are still shut.
    game().player->currentFloor = game().floors[0].get();
    run(WaitingRoomScene::scene());
    // Without this check the later expectation that the right door is gone would also pass on a
    // lift that never had one.
    ASSERT_TRUE(lift().rightDoor);
    EXPECT_FALSE(floor().isTouchEnabled());
    EXPECT_FALSE(lift().isTouchEnabled());
    EXPECT_FALSE(floor().hudLayer->pocketMenu->isEnabled());
    tapCallArea();
    EXPECT_FALSE(lift().chooser);

    // Stops 0.05 s short of the opening. The next advance makes up the rest, so the two together
    // last exactly arrivalSeconds.
    advance(0.45);
    EXPECT_EQ(effectCount(openSound), 0) << "the doors stay shut for 0.5 s";
    advance(arrivalSeconds - 0.45);
    EXPECT_EQ(effectCount(openSound), 1);
    EXPECT_FALSE(lift().rightDoor) << "open doors are taken away";
    EXPECT_TRUE(floor().isTouchEnabled());
    EXPECT_TRUE(lift().isTouchEnabled());
    EXPECT_TRUE(floor().hudLayer->pocketMenu->isEnabled());
}

// One ride: from and to are floor indices from 0, whereas litNumbers holds the bar's numbers from
// 1, in the order they blink. The floor being left is not among them: index 0 to index 3 starts at
// number 1 and lights 2, 3, 4.
struct RideCase {
    const char* name;
    std::size_t from;
    std::size_t to;
    int arrowTag;
    std::vector<int> litNumbers;
};

TEST_F(LiftLayerTest, RidesCountTheFloorsOneSecondEach)
{
    const RideCase cases[] = {
        {"Waiting Room to Lab", 0, 3, LiftLayer::upArrowTag, {2, 3, 4}},
        {"Lab to Ward 1", 3, 1, LiftLayer::downArrowTag, {3, 2}},
        {"Ward 1 to Ward 2", 1, 2, LiftLayer::upArrowTag, {3}},
        {"Ward 2 to Waiting Room", 2, 0, LiftLayer::downArrowTag, {2, 1}},
    };
    for (const RideCase& c : cases) {
        SCOPED_TRACE(c.name);
        director().reset();
        arriveOn(c.from);
        // The log may already hold sounds from the arrival, such as the opening doors, so the
        // comparison below starts at this position.
        std::size_t effectsBefore = audio().effects().size();

        tapCallArea();
        ASSERT_TRUE(lift().chooser);
        engine::MenuItem* button = floorButton(static_cast<int>(c.to));
        ASSERT_TRUE(button);
        tapNode(*button);
        EXPECT_FALSE(lift().chooser);

        // Sample every frame: which lit number blinks, and the arrows.
        std::vector<int> lit;
        bool otherArrowBlinked = false;
        int otherArrow = c.arrowTag == LiftLayer::upArrowTag ? LiftLayer::downArrowTag : LiftLayer::upArrowTag;
        // The bar belongs to the floor being left. It is read through a raw pointer, which is why
        // the sampling loop ends before the scene changes.
        engine::Node* bar = lift().numberBar.get();
        ASSERT_TRUE(bar);
        // One second for the doors to shut and one for each number: Waiting Room to Lab lights
        // three numbers and takes 4 s. Sampling stops at about 3.9 s, and the advance of 0.2 s
        // after the loop carries the ride past its end.
        double rideSeconds = 1.0 + static_cast<double>(c.litNumbers.size());
        double start = director().totalTime();
        bool arrowBlinked = false;
        while (director().totalTime() - start < rideSeconds - 0.1) {
            frame();
            for (int n = 1; n <= 4; ++n) {
                engine::Node* number = bar->getChildByTag(n);
                // A number that blinks over many frames is recorded once, because it is compared
                // with the last entry. If two numbers blinked at the same time they would be added
                // in turn, frame after frame, and the list would no longer match.
                if (number && number->numberOfRunningActions() > 0 && (lit.empty() || lit.back() != n))
                    lit.push_back(n);
            }
            arrowBlinked |= bar->getChildByTag(c.arrowTag)->numberOfRunningActions() > 0;
            otherArrowBlinked |= bar->getChildByTag(otherArrow)->numberOfRunningActions() > 0;
        }
        EXPECT_EQ(lit, c.litNumbers);
        EXPECT_TRUE(arrowBlinked);
        EXPECT_FALSE(otherArrowBlinked);
        EXPECT_EQ(screenAs<BaseGameScene>(), &floor()) << "still riding";

        advance(0.2);
        ASSERT_FALSE(director().runningScene()->isTransition()) << "the lift changes floors without a fade";
        std::vector<std::string> effects;
        for (std::size_t i = effectsBefore; i < audio().effects().size(); ++i)
            effects.push_back(audio().effects()[i].file);
        std::vector<std::string> expected = {popupSound, closeSound};
        // The moving sound is expected once per lit number, so the ride from Waiting Room to Lab
        // gives popup, close and then three times moving.
        expected.insert(expected.end(), c.litNumbers.size(), movingSound);
        EXPECT_EQ(effects, expected);
        EXPECT_EQ(game().player->currentFloor, game().floors[c.to].get());
        EXPECT_EQ(screenAs<BaseGameScene>()->liftLayer->rightDoor ? 1 : 0, 1) << "the new floor shows closed doors";
    }
}

// Four rides follow one another in the same game with no reset between them: 0 to 3, 3 to 1, 1 to
// 2 and 2 to 0. Each wait is the ride's length plus 0.2 s, for example 1 + 3 + 0.2 = 4.2 s for the
// first.
TEST_F(LiftLayerTest, EachRideEndsOnTheChosenFloorsScene)
{
    arriveOn(0);
    tapCallArea();
    tapNode(*floorButton(3));
    advance(4.2);
    EXPECT_TRUE(screenAs<LabScene>());
    EXPECT_EQ(game().waitingRoomScene, nullptr) << "leaving the waiting room unregisters it";

    // This tap comes while the lab's doors are still shut and touches are off. The chooser used
    // below is opened by the second tap, after the doors have opened.
    tapCallArea();
    advance(arrivalSeconds);
    tapCallArea();
    tapNode(*floorButton(1));
    advance(3.2);
    EXPECT_TRUE(screenAs<Ward1Scene>());

    advance(arrivalSeconds);
    tapCallArea();
    tapNode(*floorButton(2));
    advance(2.2);
    EXPECT_TRUE(screenAs<Ward2Scene>());

    advance(arrivalSeconds);
    tapCallArea();
    tapNode(*floorButton(0));
    advance(3.2);
    ASSERT_TRUE(screenAs<WaitingRoomScene>());
    // The new waiting room has registered itself again, after the first ride had cleared the
    // pointer.
    EXPECT_EQ(game().waitingRoomScene, screenAs<WaitingRoomScene>());
}

TEST_F(LiftLayerTest, TheCurrentFloorsButtonIsDimmedAndCannotBeChosen)
{
    for (std::size_t current = 0; current < 4; ++current) {
        SCOPED_TRACE(current);
        director().reset();
        arriveOn(current);
        tapCallArea();
        for (int i = 0; i < 4; ++i) {
            engine::MenuItem* button = floorButton(i);
            ASSERT_TRUE(button);
            bool isCurrent = static_cast<std::size_t>(i) == current;
            EXPECT_EQ(button->opacity(), isCurrent ? LiftLayer::currentFloorOpacity : 255);
            EXPECT_EQ(button->isEnabled(), !isCurrent);
        }
        // The closing sound marks the start of a ride, so an unchanged count after the tap shows
        // that none began.
        int closes = effectCount(closeSound);
        tapNode(*floorButton(static_cast<int>(current)));
        advance(0.5);
        EXPECT_TRUE(lift().chooser) << "the chooser stays open";
        EXPECT_EQ(effectCount(closeSound), closes);
    }
}

TEST_F(LiftLayerTest, ATapOutsideTheCallAreaDoesNothing)
{
    arriveOn(0);
    engine::Rect area = lift().callArea->boundingBox();
    // One point 5 units beyond each edge, in the order left, top, right, bottom. The other
    // coordinate stays within the area, so each point misses by a single edge.
    for (engine::Vec2 p : {engine::Vec2(area.minX() - 5, area.midY()), engine::Vec2(area.midX(), area.maxY() + 5),
                           engine::Vec2(area.maxX() + 5, area.minY() + 1), engine::Vec2(area.midX(), area.minY() - 5)})
        tapAt(lift(), p);
    advance(0.5);
    EXPECT_FALSE(lift().chooser);
    EXPECT_EQ(effectCount(popupSound), 0);
    EXPECT_TRUE(floor().isTouchEnabled());
}

TEST_F(LiftLayerTest, WhileTheChooserIsOpenTheCallAreaDoesNotReact)
{
    arriveOn(1);
    tapCallArea();
    ASSERT_TRUE(lift().chooser);
    // Kept to compare identity later: further taps must leave this same chooser in place, neither
    // replacing it nor adding a second.
    engine::Sprite* chooser = lift().chooser.get();
    EXPECT_EQ(effectCount(popupSound), 1);
    EXPECT_FALSE(floor().isTouchEnabled()) << "onLiftStarted switches the floor off";
    EXPECT_FALSE(lift().isTouchEnabled());
    EXPECT_FALSE(floor().hudLayer->pocketMenu->isEnabled());

    advance(0.8);
    EXPECT_NEAR(chooser->scale(), 1.0f, 1e-4f) << "the chooser has grown in";
    tapCallArea();
    tapCallArea();
    EXPECT_EQ(effectCount(popupSound), 1);
    EXPECT_EQ(lift().chooser.get(), chooser);
    EXPECT_EQ(findImages(&lift(), "Common/lift_popup_background.png").size(), 1u);
}

TEST_F(LiftLayerTest, TheCloseButtonGivesTheTouchesBack)
{
    arriveOn(2);
    tapCallArea();
    engine::Node* cross = findImage(lift().chooser.get(), "Common/lift_cross_button.png");
    ASSERT_TRUE(cross);
    tapNode(*cross);
    EXPECT_FALSE(lift().chooser);
    EXPECT_TRUE(floor().isTouchEnabled());
    EXPECT_TRUE(lift().isTouchEnabled());
    EXPECT_TRUE(floor().hudLayer->pocketMenu->isEnabled());

    tapCallArea();
    EXPECT_TRUE(lift().chooser) << "the call area works again";
    EXPECT_EQ(effectCount(popupSound), 2);
}

// The ride builds the floor behind its shut doors and shows it when the old build did: in the
// frame after the one that arrives, so that its doors open at the same moment. What the arrival
// reads is read then: a patient who arrives in the waiting room during the ride is seated, and
// the doors light the new floor's number.
TEST_F(LiftLayerTest, TheNewFloorShowsInTheFrameAfterTheArrivalWithWhatIsThereThen)
{
    struct Case {
        const char* name;
        std::size_t from;
        std::size_t to;
    };
    const Case cases[] = {{"Lab to Waiting Room", 3, 0}, {"Waiting Room to Ward 2", 0, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        director().reset();
        // Each case needs a patient who is still away, so the game starts afresh and does not
        // carry over the one seated by the case before.
        GameManager::resetForTests();
        arriveOn(c.from);
        BaseGameScene* old = &floor();
        const Floor* target = game().floors[c.to].get();
        tapCallArea();
        long chooserNodes = subtreeSize(*lift().chooser);
        tapNode(*floorButton(static_cast<int>(c.to)));
        // The chooser is freed during the ride.
        long nodes = engine::Node::liveCount() - chooserNodes;

        // The doors shut after 1 s; the worker, which the frames do not wait for here, has had the
        // time to decode the listed pictures, and a patient comes while the lift counts.
        advance(1.5);
        // Waits for the decoding to be complete, so that the result does not depend on how fast
        // the worker runs.
        engine::TextureCache::instance().finishPreloads();
        auto away = std::find_if(game().patients.begin(), game().patients.end(),
                                 [](const auto& p) { return p->state == PatientState::Away; });
        ASSERT_NE(away, game().patients.end());
        const Patient* arriving = away->get();
        // The call moves the away patient to waiting in the middle of the ride, after the chooser
        // was used but before the lift arrives.
        game().updatePatients(0);
        ASSERT_EQ(arriving->state, PatientState::Waiting);

        long nodesBeforeArrival = 0;
        int arrivedAt = -1, shownAt = -1;
        // The limit of 240 frames ends the loop if the new floor never shows; an index left at -1
        // then fails the checks below. Up to the arrival the node count is taken before each
        // frame, so it ends as the count just before the arriving frame.
        for (int f = 0; f < 240 && shownAt < 0; ++f) {
            if (arrivedAt < 0) nodesBeforeArrival = engine::Node::liveCount();
            frame();
            if (arrivedAt < 0 && game().player->currentFloor == target) arrivedAt = f;
            if (screenAs<BaseGameScene>() != old) shownAt = f;
        }
        ASSERT_GE(arrivedAt, 0);
        // Arrival and display in the same frame would give equal indices and fail, as would a
        // delay of two frames.
        EXPECT_EQ(shownAt, arrivedAt + 1);
        EXPECT_GT(nodesBeforeArrival - nodes, 40) << "the floor is built behind the doors";

        LiftLayer& shown = lift();
        ASSERT_TRUE(shown.numberBar);
        for (const auto& f : game().floors)
            EXPECT_EQ(shown.numberBar->getChildByTag(f->floorNumber)->isVisible(), f.get() == target)
                << "floor " << f->floorNumber;
        // Applies to the ride that ends in the waiting room; the ride to Ward 2 has no seats to
        // look at.
        if (auto* room = screenAs<WaitingRoomScene>()) {
            EXPECT_TRUE(std::any_of(room->seats.begin(), room->seats.end(),
                                    [&](const auto& seat) { return seat->patient == arriving; }));
            EXPECT_EQ(game().waitingRoomScene, room);
        }
    }
}

// The chooser is built while the lift is idle, after the doors open and after it closes; the
// tap only shows it, and it is the chooser a tap would build: growing in from half size, the
// current floor dimmed and off, the close button and the floor buttons working.
TEST_F(LiftLayerTest, TheChooserBuiltAheadOpensAsOneBuiltOnTheTap)
{
    for (std::size_t current = 0; current < 4; ++current) {
        SCOPED_TRACE(current);
        director().reset();
        arriveOn(current);
        // The first round opens the chooser built after the doors opened and closes it with the
        // cross. The second opens the one built after that closing and leaves it open for the
        // ride.
        for (int opening = 0; opening < 2; ++opening) {
            SCOPED_TRACE(opening);
            long nodes = engine::Node::liveCount();
            tapCallArea();
            ASSERT_TRUE(lift().chooser);
            EXPECT_EQ(engine::Node::liveCount(), nodes) << "the tap builds nothing";
            EXPECT_FLOAT_EQ(lift().chooser->scale(), 0.5f);
            for (int i = 0; i < 4; ++i) {
                bool isCurrent = static_cast<std::size_t>(i) == current;
                EXPECT_EQ(floorButton(i)->opacity(), isCurrent ? LiftLayer::currentFloorOpacity : 255);
                EXPECT_EQ(floorButton(i)->isEnabled(), !isCurrent);
            }
            advance(0.8);
            EXPECT_NEAR(lift().chooser->scale(), 1.0f, 1e-4f);
            if (opening == 0) {
                tapNode(*findImage(lift().chooser.get(), "Common/lift_cross_button.png"));
                EXPECT_FALSE(lift().chooser);
                // Gives the idle lift time to build the next chooser. Without these frames the
                // node count of the second round would be taken too early.
                advance(0.1);
            }
        }
        int closes = effectCount(closeSound);
        // The tap takes the chooser off and adds the doors built ahead; the chooser is freed a
        // few frames later.
        long nodes = engine::Node::liveCount();
        long chooserNodes = subtreeSize(*lift().chooser);
        // Picks the next floor and wraps round, so floor 3 rides to floor 0 and the chosen button
        // is never the disabled one.
        tapNode(*floorButton(static_cast<int>((current + 1) % 4)));
        EXPECT_FALSE(lift().chooser);
        EXPECT_EQ(effectCount(closeSound), closes + 1) << "the ride begins";
        ASSERT_TRUE(lift().numberBar);
        // An equal count needs both halves to hold: the doors existed before the tap, and the
        // chooser, though detached, is still alive. The check after 0.3 s then expects exactly the
        // chooser's subtree to be gone.
        EXPECT_EQ(engine::Node::liveCount(), nodes) << "the doors were built on the tap, or the chooser freed";
        advance(0.3);
        EXPECT_EQ(engine::Node::liveCount(), nodes - chooserNodes) << "the chooser is not freed";
        const engine::Node* lit = lift().numberBar->getChildByTag(game().floors[current]->floorNumber);
        ASSERT_TRUE(lit);
        EXPECT_TRUE(lit->isVisible()) << "the doors light the floor the ride leaves";
    }
}

}  // namespace
