#include "DemoStrategies.h"

#include "DemoMiniGames.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/Node.h"
#include "engine/Random.h"
#include "state/GameManager.h"

namespace demostrategies {

namespace {

using Turn = DemoPlayer::Turn;
using engine::Vec2;

constexpr const char* exitButton = "1_WaitingRoom/button_exit.png";
constexpr const char* liftChooser = "Common/lift_popup_background.png";
constexpr const char* liftCallBox = "Common/lift_button_box.png";
constexpr const char* crossButton = "Common/lift_cross_button.png";
constexpr int waitingRoomFloor = 1, ward1Floor = 2, ward2Floor = 3, labFloor = 4;

Vec2 windowMiddle()
{
    engine::Size w = DemoTouches::window();
    return {w.width / 2, w.height / 2};
}

// ---- what the game's records say (read only; every act is a touch) ----

GameManager* game() { return GameManager::existingInstance(); }

bool inWard(const Patient& p, int floor)
{
    return (floor == ward1Floor && p.state == PatientState::InWard1) ||
           (floor == ward2Floor && p.state == PatientState::InWard2);
}

int pocketsHolding(const Treatment* t)
{
    int n = 0;
    for (const auto& pocket : game()->nursePockets)
        if (!pocket->isEmpty && pocket->treatment == t) ++n;
    return n;
}

int freePockets()
{
    int n = 0;
    for (const auto& pocket : game()->nursePockets) n += pocket->isEmpty ? 1 : 0;
    return n;
}

// A patient in `floor`'s beds whose treatment the nurse carries; one whose mini-game the demo
// has not won yet comes first, so that every mini-game is won early on.
const Patient* treatableIn(int floor, const DemoPlan& plan)
{
    const Patient* found = nullptr;
    for (const auto& p : game()->patients) {
        if (!inWard(*p, floor) || !p->treatment || pocketsHolding(p->treatment) == 0) continue;
        if (!plan.won(p->treatment->name)) return p.get();
        if (!found) found = p.get();
    }
    return found;
}

// The treatments the ward patients need that no pocket holds yet, one per patient; those not
// won yet first.
std::vector<const Treatment*> stillToFetch(const DemoPlan& plan)
{
    std::map<const Treatment*, int> carried;
    for (const auto& pocket : game()->nursePockets)
        if (!pocket->isEmpty) ++carried[pocket->treatment];
    std::vector<const Treatment*> wanted;
    for (const auto& p : game()->patients) {
        if (!(inWard(*p, ward1Floor) || inWard(*p, ward2Floor)) || !p->treatment) continue;
        if (carried[p->treatment] > 0)
            --carried[p->treatment];
        else
            wanted.push_back(p->treatment);
    }
    std::stable_partition(wanted.begin(), wanted.end(), [&](const Treatment* t) { return !plan.won(t->name); });
    return wanted;
}

int patientsInBeds()
{
    int n = 0;
    for (const auto& p : game()->patients) n += (inWard(*p, ward1Floor) || inWard(*p, ward2Floor)) ? 1 : 0;
    return n;
}

std::string popupPicture(int floorNumber)
{
    for (const auto& floor : game()->floors)
        if (floor->floorNumber == floorNumber) return floor->getPopupImageName();
    return {};
}

// Where the nurse should go next from `here`: a ward with someone to treat, the lab when
// beds wait for treatments and a pocket is free, else the waiting room; `here` means stay.
int nextFloor(int here, const DemoPlan& plan)
{
    for (int ward : {here, ward1Floor, ward2Floor})
        if ((ward == ward1Floor || ward == ward2Floor) && treatableIn(ward, plan)) return ward;
    if (!stillToFetch(plan).empty() && freePockets() > 0) return labFloor;
    return waitingRoomFloor;
}

// Rides the lift to `floor`: opens the chooser, then picks the floor; one step a turn, so a
// lift still opening is simply asked again.
void rideTo(Turn& turn, int floor)
{
    if (DemoTouches::find(liftChooser)) {
        if (!turn.touches.tapImage(popupPicture(floor), 0.3f)) turn.touches.tapImage(crossButton, 0.3f);
        turn.touches.wait(1.0f);
        return;
    }
    if (!turn.touches.tapImage(liftCallBox, 0.3f)) turn.touches.wait(0.5f);
    turn.touches.wait(1.0f);
}

// ---- the screens ----

void mainMenu(Turn& turn)
{
    if (turn.sceneSeconds < 1.0f) return turn.touches.wait(0.5f);
    if (!turn.touches.tapImage("TolmoParentalControls/ppx_accept.png", 0.5f))
        turn.touches.tapImage("0_MainMenu/play.png", 0.5f);
    turn.touches.wait(1.0f);
}

void tutorial(Turn& turn)
{
    if (!turn.touches.tapImage("Tutorial/skip.png", 1.0f)) turn.touches.wait(1.0f);
    turn.touches.wait(1.0f);
}

void waitingRoom(Turn& turn)
{
    if (!game()) return turn.touches.wait(1.0f);
    if (turn.sceneSeconds < 1.5f) return turn.touches.wait(0.5f);
    if (DemoTouches::find(liftChooser)) return rideTo(turn, nextFloor(waitingRoomFloor, turn.plan));
    // Admit the first seated patient while a bed is free: the walk, the look and the way out.
    if (patientsInBeds() < 6)
        for (const auto& p : game()->patients)
            if (p->state == PatientState::Waiting && turn.touches.tapImage(p->getWaitingImageName(), 0.3f))
                return turn.touches.wait(5.5f);
    int next = nextFloor(waitingRoomFloor, turn.plan);
    if (next == waitingRoomFloor) return turn.touches.wait(1.0f);
    rideTo(turn, next);
}

void lab(Turn& turn)
{
    if (!game()) return turn.touches.wait(1.0f);
    if (turn.sceneSeconds < 1.5f) return turn.touches.wait(0.5f);
    if (DemoTouches::find(liftChooser)) return rideTo(turn, nextFloor(labFloor, turn.plan));
    if (freePockets() > 0)
        for (const Treatment* t : stillToFetch(turn.plan))
            if (turn.touches.tapImage(t->getLabImageName(), 0.3f)) return turn.touches.wait(2.5f);
    int next = nextFloor(labFloor, turn.plan);
    rideTo(turn, next == labFloor ? waitingRoomFloor : next);
}

void ward(Turn& turn, int floor)
{
    if (!game()) return turn.touches.wait(1.0f);
    if (turn.sceneSeconds < 1.5f) return turn.touches.wait(0.5f);
    if (DemoTouches::find(liftChooser)) return rideTo(turn, nextFloor(floor, turn.plan));
    if (const Patient* p = treatableIn(floor, turn.plan)) {
        if (turn.touches.tapImage(p->getBedImageName(), 0.3f)) return turn.touches.wait(6.0f);
    }
    int next = nextFloor(floor, turn.plan);
    rideTo(turn, next == floor ? waitingRoomFloor : next);
}

void miniGameIntro(Turn& turn)
{
    turn.touches.tap(windowMiddle(), 1.5f);
    turn.touches.wait(2.5f);
}

void result(Turn& turn)
{
    // A game over shows a panel with a cross that leads to the main menu.
    if (DemoTouches::find("Common/game_over_failed.png") && DemoTouches::find(crossButton)) {
        turn.touches.tapImage(crossButton, 1.5f);
        return turn.touches.wait(3.0f);
    }
    turn.touches.wait(1.0f);
}

// Leaves a mini-game by its exit button, which loses the patient.
void giveUp(Turn& turn, float afterSeconds)
{
    if (turn.sceneSeconds < afterSeconds) return turn.touches.wait(0.5f);
    if (!turn.touches.tapImage(exitButton, 0.2f)) turn.touches.wait(1.0f);
    turn.touches.wait(2.0f);
}

using Strategy = void (*)(Turn&);

// A mini-game to be lost is left by its exit button after a few seconds of play; one the
// player cannot finish (a pill stuck in the maze, which has no clock) after a long while, so
// that the demo never stays on one screen.
constexpr float longestMiniGameSeconds = 90.0f;

template <Strategy win>
void miniGame(Turn& turn)
{
    if (turn.winThisGame && turn.sceneSeconds < longestMiniGameSeconds)
        win(turn);
    else
        giveUp(turn, 3.0f);
}

const std::map<std::string, Strategy>& strategies()
{
    static const std::map<std::string, Strategy> table = {
        {"MainMenuScene", mainMenu},
        {"TutorialScene", tutorial},
        {"WaitingRoomScene", waitingRoom},
        {"LabScene", lab},
        {"Ward1Scene", [](Turn& t) { ward(t, ward1Floor); }},
        {"Ward2Scene", [](Turn& t) { ward(t, ward2Floor); }},
        {"MiniTutorialScene", miniGameIntro},
        {"EndGameScene", result},
        {"InjectionScene", miniGame<demominigames::injection>},
        {"EyeCheckupScene", miniGame<demominigames::eyeCheckup>},
        {"EyeDropScene", miniGame<demominigames::eyeDrops>},
        {"BoneScene", miniGame<demominigames::boneFixing>},
        {"TummyCleanScene", miniGame<demominigames::tummy>},
        {"PillThrowScene", miniGame<demominigames::pillThrow>},
        {"PillMazeScene", miniGame<demominigames::pillMaze>},
    };
    return table;
}

}  // namespace

void play(Turn& turn)
{
    auto found = strategies().find(turn.scene);
    if (found != strategies().end()) return found->second(turn);
    // A screen this player does not know: let it run a while, then leave by its exit button
    // (a mini-game, lost), or keep waiting if it has none.
    giveUp(turn, 4.0f);
}

}  // namespace demostrategies
