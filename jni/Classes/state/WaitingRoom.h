#pragma once

/// What the game manager needs of the waiting room while it is on screen: seating a patient
/// who has just arrived. The waiting-room screen implements it and registers itself as the game
/// manager's `waitingRoomScene` while it runs.
class WaitingRoom {
public:
    /// Seats the patient at `patientIndex` of the game manager's patients at once.
    virtual void addWaitingPatient(int patientIndex) = 0;

protected:
    ~WaitingRoom() = default;
};
