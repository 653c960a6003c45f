#pragma once

#include <cstdint>
#include <vector>

#include "Bandage.h"
#include "EyeDrops.h"
#include "Floor.h"
#include "Injection.h"
#include "Maze.h"
#include "NursePocket.h"
#include "Patient.h"
#include "Player.h"
#include "Treatment.h"
#include "WaitingRoom.h"
#include "ads/TolmoServiceDelegate.h"
#include "engine/Object.h"

class TolmoGRPServer;

/// Owner of the running game: the shared records, the player and the patient-arrival timer.
/// Created on first use and kept until the process ends; scenes hold plain pointers into its
/// arrays and change the records' run-time fields.
class GameManager : public engine::Object, public TolmoServiceDelegate {
public:
    /// The one instance. The first call creates it and stores it before `init` runs, so code
    /// run by `init` already gets this same instance.
    static GameManager& sharedGameManager();
    /// The instance if it has been created, else null; never creates it.
    static GameManager* existingInstance();
    /// Drops the instance (its timer goes with it) so that the next sharedGameManager() builds
    /// a fresh one from the settings store. For tests only: the game never destroys it.
    static void resetForTests();

    ~GameManager() override;

    bool init();
    /// Fills the shared arrays from DataProvider.
    void getData();
    /// A new game: every patient away, every pocket empty, 3 lives and score 0 (not saved),
    /// the nurse on the Waiting Room, one patient arriving now and one every 15 s from now on.
    void resetGame();
    /// One arrival: the first `Away` patient becomes `Waiting` with a random treatment, unless
    /// six are waiting already. `elapsed` is ignored.
    void updatePatients(float elapsed);
    void loadGameState();
    void saveGameState();
    /// As saveGameState, with the file written on the settings store's own thread (in play).
    void saveGameStateInBackground();

    /// Starts the configuration client once per launch (later calls do nothing): with the
    /// signed-in player's account when there is one, and this game as the client's delegate.
    void initiateTolmoGRPSDK();
    /// The client's ad configuration (null: none) goes to the ad service.
    void onAdMediationResponse(const AdPlacementDictionary* dictionary) override;
    /// The client's catalogue goes to the cross-promotion catalogue, which may move a waiting
    /// loading screen on.
    void onCrossPromoResponse(const CrossPromoList* list, bool superCrossPromoMode) override;

    /// `x` scaled from a 768-point-wide layout to the window's width.
    static float getWidthAdjustedPoint(float x);
    /// `y` scaled from a 1024-point-high layout to the window's height.
    static float getHeightAdjustedPoint(float y);

    /// Seconds between two arrivals.
    static constexpr float patientArrivalSeconds = 15.0f;

    /// The waiting room while it is on screen, else null; not owning. The waiting room sets it
    /// when it opens and whoever leaves it clears it before the scene goes.
    WaitingRoom* waitingRoomScene = nullptr;
    /// Brand of the cross-promotion art: 1 Tolmo Apps, 2 Vindel.
    int32_t publisherId = 1;
    /// Cross-promotion pictures: 1 portrait, 2 landscape.
    int32_t crossPromoOrientation = 2;
    /// 1: the cross-promotion banner enters at the top edge; other values: at the bottom.
    int32_t crossPromoBannerEdge = 2;
    /// True until the configuration server has been asked once in this launch.
    bool sdkInitPending = true;
    std::vector<engine::Ref<Patient>> patients;
    std::vector<engine::Ref<Treatment>> treatments;
    std::vector<engine::Ref<NursePocket>> nursePockets;
    std::vector<engine::Ref<Floor>> floors;
    std::vector<engine::Ref<Maze>> mazes;
    std::vector<engine::Ref<EyeDrops>> eyeDrops;
    std::vector<engine::Ref<Bandage>> bandages;
    std::vector<engine::Ref<Injection>> injections;
    engine::Ref<Player> player;
    /// The configuration-server client once it has been started, else null; not owning (it is a
    /// singleton of its own).
    TolmoGRPServer* grpServer = nullptr;

private:
    GameManager() = default;
};
