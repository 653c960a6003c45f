#pragma once

#include "FloorScene.h"
#include "PatientDrawable.h"
#include "engine/Scene.h"
#include "state/WaitingRoom.h"

#include <vector>

/// The ground floor, "Waiting Room": arriving patients sit on six seats until the nurse admits
/// them to a ward. While it runs it is the game manager's `waitingRoomScene`, so that patients
/// who arrive meanwhile are seated at once.
///
/// An admission: idle -> the nurse walks to the touched patient (2 s) -> she looks (1 s, the
/// illness bubble) -> the patient walks to the lift (2 s) and is admitted -> idle. Touches, the
/// lift and the HUD are off from the touch until the patient is admitted.
class WaitingRoomScene : public FloorScene, public WaitingRoom {
public:
    /// A new screen holding one new waiting room.
    static engine::Ref<engine::Scene> scene();
    static engine::Ref<WaitingRoomScene> create(Build build = Build::AtOnce);
    ~WaitingRoomScene() override;

    bool init() override { return init(Build::AtOnce); }
    bool init(Build build);
    /// The six seats, empty.
    void addSeats();
    /// Every waiting patient seated from seat 0 in patient-list order.
    void seatWaitingPatients();
    /// Seats the patient at `patientIndex` if it is waiting and the seats exist.
    void addWaitingPatient(int patientIndex) override;
    /// `InWard1` while Ward 1 has a free bed, else `InWard2` while Ward 2 has one, else -1.
    int checkAvailableBed() const;

    /// A touch on a seated patient starts an admission; only the first touch counts.
    void touchesBegan(const engine::TouchSet& touches) override;
    /// The nurse reached the selected patient: the illness bubble, a look, then movePatient.
    void checkPatient() override;
    /// The selected patient walks to the lift while the nurse walks home.
    void movePatient();
    /// The selected patient gets a bed: the seat is freed and the ward sign sparkles.
    void admitPatient();
    /// Takes the ward sign off the wall.
    void removeWardNumber(engine::Node* sign);

    /// The seats: position as fractions of the background size, and z-order.
    struct SeatSpot {
        float x, y;
        int zOrder;
    };
    static constexpr SeatSpot seatSpots[] = {
        {0.57f, 0.52f, 10},  {0.698f, 0.52f, 10}, {0.826f, 0.52f, 10},
        {0.534f, 0.26f, 12}, {0.662f, 0.26f, 12}, {0.79f, 0.26f, 12},
    };
    static constexpr int bedsPerWard = 3;
    static constexpr float lookSeconds = 1.0f;
    static constexpr float patientWalkSeconds = 2.0f;
    /// Where an admitted patient walks to, as fractions of the background size: the lift.
    static constexpr engine::Vec2 liftDoor{0.2f, 0.53f};
    static constexpr int wardSignZOrder = 9;

    /// Index of the seat whose patient is being admitted; -1 while no admission runs.
    int selectedSeat = -1;
    /// The `PatientState` of the ward chosen for the patient being admitted, or -1.
    int targetWard = -1;
    /// Seat i of the table above; a seat is free when it has neither patient nor waitingSprite.
    std::vector<engine::Ref<PatientDrawable>> seats;

protected:
    /// The sign board, the lift call box and the seats; then the nurse.
    std::vector<std::function<void()>> contentSteps() override;
    /// The waiting patients on their seats, the lift's closed doors; from then on this is the
    /// game manager's waiting room, and the "game_start" interstitial is asked for.
    void arrive() override;

private:
    /// Seats `patient` on the free seat with the lowest index; false when every seat is taken.
    bool seatPatient(Patient& patient);
    PatientDrawable* selected() const;
};
