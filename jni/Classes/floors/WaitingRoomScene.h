#pragma once

#include "BaseGameScene.h"
#include "engine/Scene.h"
#include "state/WaitingRoom.h"

/// The ground floor, "Waiting Room": arriving patients sit here until the nurse admits them
/// to a ward. While it runs it is the game manager's `waitingRoomScene`, so that patients
/// who arrive meanwhile are seated at once.
class WaitingRoomScene : public BaseGameScene, public WaitingRoom {
public:
    /// A new screen holding one new waiting room.
    static engine::Ref<engine::Scene> scene();
    static engine::Ref<WaitingRoomScene> create();
    ~WaitingRoomScene() override;

    bool init() override;
    /// The sign board, the lift call box and the nurse.
    void setContents();
    /// Seats the patient at `patientIndex` if it is waiting and the seats exist.
    void addWaitingPatient(int patientIndex) override;

    void enableTouches(bool on) override;
    void onLiftOpened() override;
    void onLiftStarted() override;
    void onLiftSelectionClosed() override;

    /// The `PatientState` of the ward chosen for the patient being admitted, or -1.
    int targetWard = -1;
};
