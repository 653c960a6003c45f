/*
 * Runs the waiting room: patients whose state is Waiting get a seat, and touching one starts the
 * visit that ends with a bed in a ward. The visit is a chain of action callbacks in which
 * checkPatient leads to movePatient and that to admitPatient. They share selectedSeat and
 * targetWard, which touchesBegan fills in before the nurse sets off. Touches go off at that moment
 * and come back in admitPatient, so one visit runs at a time.
 */
#include "WaitingRoomScene.h"

#include "ads/TolmoAdServiceX.h"
#include "engine/Actions.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "state/GameManager.h"
#include "state/SoundManager.h"

namespace {

// The ward sign uses the grow time twice and then fades: 0.75 + 0.75 + 1.5 gives 3 s on screen.
constexpr float signGrowSeconds = 0.75f;
constexpr float signFadeSeconds = 1.5f;
constexpr float signElasticPeriod = 0.3f;
// The sign board, and the ward sign that lights up on it, as fractions of the background size.
constexpr engine::Vec2 signSpot{0.43f, 0.87f};

// Bed use is counted afresh from the patients' states, so there is no separate counter to keep in
// step.
int countInState(PatientState state)
{
    int count = 0;
    for (const engine::Ref<Patient>& patient : GameManager::sharedGameManager().patients)
        if (patient->state == state) ++count;
    return count;
}

}  // namespace

engine::Ref<engine::Scene> WaitingRoomScene::scene() { return sceneWith(create()); }

engine::Ref<WaitingRoomScene> WaitingRoomScene::create(Build build)
{
    return engine::makeInitialised<WaitingRoomScene>(build);
}

// The comparison with `this` matters when a newer waiting room has registered already: the old one
// must leave that entry alone.
WaitingRoomScene::~WaitingRoomScene()
{
    // A waiting room that goes without the lift or the home button clearing it (a test, the
    // end of the program) must not be called by the next patient arrival.
    if (GameManager* game = GameManager::existingInstance(); game && game->waitingRoomScene == this)
        game->waitingRoomScene = nullptr;
}

// The reset comes before buildFloor, because clearing `seats` once the content is there would drop
// the drawables while their sprites stayed on the background. In both indices −1 stands for "none
// chosen".
bool WaitingRoomScene::init(Build build)
{
    if (!BaseGameScene::init()) return false;
    seats.clear();
    selectedSeat = -1;
    targetWard = -1;
    buildFloor(build, "1_WaitingRoom/waiting_background.png", StripOrder::HudThenLift);
    return true;
}

// The steps capture `this`, so they may run only while the scene lives, and they need `background`
// and its size to be set.
std::vector<std::function<void()>> WaitingRoomScene::contentSteps()
{
    return {[this] {
                engine::Ref<engine::Sprite> signBoard = engine::Sprite::create("1_WaitingRoom/text_bg.png");
                signBoard->setPosition(signSpot.x * backgroundSize.width, signSpot.y * backgroundSize.height);
                background->addChild(signBoard);
                addLiftCallBox();
                addSeats();
            },
            [this] { addNurse(); }};
}

void WaitingRoomScene::arrive()
{
    // Patients arrive on a timer, during a ride too: they are seated from what the list says now.
    // Added after the nurse, the HUD and the lift, they still draw where they did: no other
    // child of the background shares a seat's z-order.
    seatWaitingPatients();
    FloorScene::arrive();
    // From here on the game manager can reach this room; the destructor takes the pointer back.
    GameManager::sharedGameManager().waitingRoomScene = this;
    TolmoAdServiceX::sharedTolmoAdServiceX()->NAS_ShowInterstitial("game_start");
}

// A drawable made with a null patient is a free seat. The order of seatSpots is also the order in
// which seats fill up and are tested for touches.
void WaitingRoomScene::addSeats()
{
    seats.clear();
    for (const SeatSpot& spot : seatSpots) {
        engine::Ref<PatientDrawable> seat = PatientDrawable::create(nullptr);
        seat->seat = engine::Sprite::create("1_WaitingRoom/seat.png");
        seat->seat->setPosition(spot.x * backgroundSize.width, spot.y * backgroundSize.height);
        background->addChild(seat->seat, spot.zOrder);
        seats.push_back(seat);
    }
}

// Meant for empty seats: a patient who already sits here is not recognised and would be given a
// second seat. The loop stops at the first failure, since a full room would refuse the others too.
void WaitingRoomScene::seatWaitingPatients()
{
    for (const engine::Ref<Patient>& patient : GameManager::sharedGameManager().patients)
        if (patient->state == PatientState::Waiting && !seatPatient(*patient)) break;
}

bool WaitingRoomScene::seatPatient(Patient& patient)
{
    for (const engine::Ref<PatientDrawable>& seat : seats) {
        // A seat counts as free when both patient and sprite are gone; admitPatient clears the two
        // together.
        if (seat->patient || seat->waitingSprite) continue;
        seat->patient = &patient;
        seat->setWaitingSprite();
        background->addChild(seat->waitingSprite, seat->waitingSprite->zOrder());
        return true;
    }
    engine::log("Waiting room: no free seat for patient %s; not shown", patient.name.c_str());
    return false;
}

// Before the seats are built this does nothing; the patient stays Waiting in the list and is
// seated by arrive().
void WaitingRoomScene::addWaitingPatient(int patientIndex)
{
    GameManager& game = GameManager::sharedGameManager();
    if (seats.empty() || patientIndex < 0 || static_cast<std::size_t>(patientIndex) >= game.patients.size()) return;
    Patient& patient = *game.patients[static_cast<std::size_t>(patientIndex)];
    if (patient.state == PatientState::Waiting) seatPatient(patient);
}

// Ward 1 fills first. The result is a PatientState as a number, which admitPatient casts back, or
// −1 when both wards are full. A patient still walking to the lift is not counted yet.
int WaitingRoomScene::checkAvailableBed() const
{
    if (countInState(PatientState::InWard1) < bedsPerWard) return static_cast<int>(PatientState::InWard1);
    if (countInState(PatientState::InWard2) < bedsPerWard) return static_cast<int>(PatientState::InWard2);
    return -1;
}

PatientDrawable* WaitingRoomScene::selected() const
{
    if (selectedSeat < 0 || static_cast<std::size_t>(selectedSeat) >= seats.size()) return nullptr;
    return seats[static_cast<std::size_t>(selectedSeat)].get();
}

void WaitingRoomScene::touchesBegan(const engine::TouchSet& touches)
{
    if (touches.empty() || !background) return;
    // The sprites are children of the background, so their bounding boxes are in its coordinates
    // and the touch has to be converted first.
    engine::Vec2 point = background->convertToNodeSpace(touches.front()->location);
    int touched = -1;
    for (std::size_t i = 0; i < seats.size(); ++i) {
        const PatientDrawable& seat = *seats[i];
        if (!seat.patient || !seat.waitingSprite) continue;
        if (seat.waitingSprite->boundingBox().containsPoint(point)) {
            touched = static_cast<int>(i);
            break;
        }
    }
    if (touched < 0) return;

    // The bed is settled before anything moves; with none free, the help text appears and touches
    // stay on.
    targetWard = checkAvailableBed();
    if (targetWard == -1) {
        showHelp("All Beds are full\nGo To Ward to Recover Patients");
        return;
    }
    enableTouches(false);
    selectedSeat = touched;
    PatientDrawable& seat = *seats[static_cast<std::size_t>(touched)];

    // The nurse is built anew where she stands, to stand in the row of the patient she visits:
    // in front of the back row, behind nobody in the front row.
    engine::Vec2 standing = nurseBody->position();
    nurseBody->removeFromParent(true);
    addNurse();
    nurseBody->setPosition(standing);
    // With the patient at z-order 5, for example, she is drawn at 6.
    background->reorderChild(nurseBody.get(), seat.waitingSprite->zOrder() + 1);

    engine::Vec2 patient = seat.waitingSprite->position();
    engine::Size nurse = nurseBody->contentSize();
    // She stops a little left of and above the patient's position: for a patient at (300, 200) and
    // a nurse of 100 by 150, at (260, 224).
    moveNurse({patient.x - nurse.width * 0.4f, patient.y + nurse.height * 0.16f}, true);
}

void WaitingRoomScene::checkPatient()
{
    PatientDrawable* seat = selected();
    if (!seat) return;
    seat->showDiseaseBubble();
    using namespace engine;
    // Moving by nothing is a plain pause of lookSeconds, giving the player time to see the illness
    // bubble before the patient leaves.
    nurseBody->runAction(
        Sequence::create(MoveBy::create(lookSeconds, Vec2(0, 0)), CallFunc::create([this] { movePatient(); })));
}

// Patient and nurse walk at the same time; admitPatient waits for the end of the patient's walk,
// not for hers.
void WaitingRoomScene::movePatient()
{
    PatientDrawable* seat = selected();
    if (!seat || !seat->waitingSprite) return;
    using namespace engine;
    Vec2 door(liftDoor.x * backgroundSize.width, liftDoor.y * backgroundSize.height);
    seat->waitingSprite->runAction(
        Sequence::create(MoveTo::create(patientWalkSeconds, door), CallFunc::create([this] { admitPatient(); })));
    SoundManager::sharedSoundManager().playChildSound();
    moveNurse(nurseHomePosition(), false);
}

void WaitingRoomScene::admitPatient()
{
    PatientDrawable* seat = selected();
    if (!seat) return;
    using namespace engine;
    bool wardOne = targetWard == static_cast<int>(PatientState::InWard1);
    // This state change is the admission itself: from now on checkAvailableBed counts the patient
    // in that ward.
    if (seat->patient) seat->patient->state = static_cast<PatientState>(targetWard);
    // This runs inside the walking patient's own action; keep the picture until it returns.
    Ref<Sprite> walked = seat->waitingSprite;
    if (walked) walked->removeFromParent(true);
    seat->waitingSprite.reset();
    seat->patient = nullptr;
    selectedSeat = -1;

    Ref<Sprite> sign = Sprite::create(wardOne ? "1_WaitingRoom/ward_1_text.png" : "1_WaitingRoom/ward_2_text.png");
    sign->setPosition(signSpot.x * backgroundSize.width, signSpot.y * backgroundSize.height);
    sign->setScale(0);
    background->addChild(sign, wardSignZOrder);
    // The second scaling goes from full size to full size, so it just holds the sign for 0.75 s
    // before the fade.
    sign->runAction(Sequence::create(EaseElasticOut::create(ScaleTo::create(signGrowSeconds, 1.0f), signElasticPeriod),
                                     EaseElasticOut::create(ScaleTo::create(signGrowSeconds, 1.0f), signElasticPeriod),
                                     FadeOut::create(signFadeSeconds),
                                     CallFuncN::create([this](Node* node) { removeWardNumber(node); })));
    Ref<ParticleSystem> sparkles = ParticleSystem::create("Particles/sparkles.plist");
    if (sparkles) {
        // In the sign's own coordinates, the middle of its right edge: (200, 30) on a sign of 200
        // by 60. As a child, the effect leaves with the sign.
        sparkles->setPosition(sign->contentSize().width, sign->contentSize().height * 0.5f);
        sign->addChild(sparkles);
    }
    SoundManager::sharedSoundManager().playSparkleSound();
    // Touches return while the sign is still showing, so the next patient can be picked without
    // waiting for it to fade.
    enableTouches(true);
}

void WaitingRoomScene::removeWardNumber(engine::Node* sign)
{
    // This runs inside the sign's own action; keep it until that returns.
    engine::Ref<engine::Node> keep(sign);
    if (sign) sign->removeFromParent(true);
}
