/*
 * Keeps the single running game: fixed records are loaded once, the player is laid over them, and
 * a repeating timer turns idle patients into waiting ones. Set-up goes from records to player to a
 * fresh game to the stored save, and each step relies on the one before it. The arrival step
 * changes the shared patient records and tells the waiting room only while one is registered. The
 * rest passes saving on to the player, scales layout coordinates, and links the configuration
 * client to the ad and cross-promotion services.
 */
#include "GameManager.h"

#include <algorithm>

#include "DataProvider.h"
#include "ads/ServerSettings.h"
#include "ads/TolmoAdServiceX.h"
#include "ads/TolmoGRPServer.h"
#include "bridge/GameCenter.h"
#include "crosspromo/CrossPromoX.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scheduler.h"

namespace {

constexpr const char* arrivalTimerKey = "updatePatients";
constexpr int maxWaitingPatients = 6;

// Owned through one retain taken at creation and never given back while the game runs.
GameManager* sharedInstance = nullptr;

}  // namespace

GameManager& GameManager::sharedGameManager()
{
    if (!sharedInstance) {
        sharedInstance = new GameManager();
        sharedInstance->retain();
        sharedInstance->init();
    }
    return *sharedInstance;
}

GameManager* GameManager::existingInstance() { return sharedInstance; }

void GameManager::resetForTests()
{
    // The pointer is cleared before the release, so code run by the destructor already finds no
    // instance through existingInstance().
    if (GameManager* old = std::exchange(sharedInstance, nullptr)) old->release();
}

// The timer's callback captures `this`, so it must not outlive the object.
GameManager::~GameManager() { engine::Director::instance().scheduler().unscheduleAll(this); }

bool GameManager::init()
{
    waitingRoomScene = nullptr;
    publisherId = 1;
    crossPromoOrientation = 2;
    crossPromoBannerEdge = 2;
    sdkInitPending = true;
    grpServer = nullptr;

    // Records and player must both exist before resetGame, which reads the floors, changes the
    // patients and writes to the player.
    getData();
    player = Player::create();
    resetGame();
    // The saved game wins over the fresh one that resetGame set up.
    loadGameState();
    // The flag reads the other way round from its name: false means the first run has not been
    // handled yet, and true is then saved so that later launches skip this block.
    if (!player->isNewUser) {
        // First run: a fresh install has no lives stored.
        player->isNewUser = true;
        player->lives = 3;
        saveGameState();
    }
    return true;
}

void GameManager::getData()
{
    floors = DataProvider::getFloorsList();
    treatments = DataProvider::getTreatmentsData();
    patients = DataProvider::getPatientsData();
    nursePockets = DataProvider::getNursePocketData();
    mazes = DataProvider::getMazesData();
    eyeDrops = DataProvider::getEyeDropsData();
    bandages = DataProvider::getBandagesData();
    injections = DataProvider::getInjectionsData();
}

void GameManager::resetGame()
{
    engine::Scheduler& scheduler = engine::Director::instance().scheduler();
    // Dropping the old timer first keeps a repeated reset from leaving two arrival timers running.
    scheduler.unscheduleAll(this);

    player->currentFloor = floors.empty() ? nullptr : floors.front().get();
    for (auto& patient : patients) {
        patient->state = PatientState::Away;
        patient->treatment = nullptr;
    }
    for (auto& pocket : nursePockets) {
        pocket->clear();
    }
    player->lives = 3;
    player->score = 0;

    // Runs after every patient is set to Away, so one arrives at once; the timer's own first call
    // comes 15 s later. If nobody leaves the queue, the sixth is waiting after 5 × 15 = 75 s.
    updatePatients(0);
    // Not paused with any scene: patients keep arriving in the menus and the mini-games too.
    scheduler.schedule(
        this, arrivalTimerKey, [this](float elapsed) { updatePatients(elapsed); }, patientArrivalSeconds,
        engine::Scheduler::repeatForever, patientArrivalSeconds, false);
}

void GameManager::updatePatients(float)
{
    // Patients in treatment are not counted, so taking one out of the queue makes room for another
    // arrival.
    auto waiting = std::count_if(patients.begin(), patients.end(),
                                 [](const auto& p) { return p->state == PatientState::Waiting; });
    if (waiting >= maxWaitingPatients) return;

    auto away =
        std::find_if(patients.begin(), patients.end(), [](const auto& p) { return p->state == PatientState::Away; });
    // The check for an empty treatment list also protects the remainder below from dividing by
    // zero.
    if (away == patients.end() || treatments.empty()) return;

    Patient& patient = **away;
    patient.treatment = treatments[engine::random32() % treatments.size()].get();
    patient.state = PatientState::Waiting;
    // The room is told last, when treatment and state are already set; it receives the patient's
    // index in `patients`.
    if (waitingRoomScene) waitingRoomScene->addWaitingPatient(static_cast<int>(away - patients.begin()));
}

void GameManager::loadGameState() { player->loadPlayer(); }

void GameManager::saveGameState() { player->savePlayer(); }

void GameManager::saveGameStateInBackground() { player->savePlayerInBackground(); }

float GameManager::getWidthAdjustedPoint(float x)
{
    // In a window 1536 wide the factor is 2, so 100 becomes 200.
    return x * (engine::Director::instance().winSize().width / 768.0f);
}

float GameManager::getHeightAdjustedPoint(float y)
{
    return y * (engine::Director::instance().winSize().height * (1.0f / 1024.0f));
}

void GameManager::initiateTolmoGRPSDK()
{
    if (!sdkInitPending) return;
    engine::log("SDK::TEST::initiateTolmoGRPSDK()");
    std::string email;
    std::string token;
    if (GameCenter::isSignedIn()) {
        email = GameCenter::getUserEmailAddress();
        engine::log("SDK::email address == %s", email.c_str());
        token = GameCenter::getUserGPAuthToken();
    }
    grpServer = TolmoGRPServer::instance();
    // The delegate is set before the request goes out, so that a reply has somewhere to go.
    // Without a sign-in, email and token are sent empty.
    grpServer->setAdDelegate(this);
    grpServer->gameImplementationAPI(ServerSettings::current().gameImplementationKey, email, token);
    sdkInitPending = false;
}

void GameManager::onAdMediationResponse(const AdPlacementDictionary* dictionary)
{
    engine::log("SDK::Ad Mediation Dictionary Received");
    TolmoAdServiceX::sharedTolmoAdServiceX()->configureDictionary(dictionary);
}

void GameManager::onCrossPromoResponse(const CrossPromoList* list, bool superCrossPromoMode)
{
    engine::log("GRPSDK::Delegate Received");
    engine::log("GRPSDK::SuperCrossPromo Value : %s", superCrossPromoMode ? "True" : "False");
    // A null list leaves the catalogue as it was; the mode flag is only logged.
    if (list) CrossPromoX::sharedCrossPromoX()->CPX_setGamesItemsOnResponse(*list);
}
