#pragma once

#include <cstdint>

/// Where a patient is on the way through the hospital. The values are stored and dumped as
/// numbers; 0 is never used.
enum class PatientState : int32_t {
    Away = 1,         ///< not in the hospital; may arrive
    Waiting = 2,      ///< sits in the waiting room with a treatment assigned
    InWard1 = 3,      ///< lies in a bed of Ward 1
    InWard2 = 4,      ///< lies in a bed of Ward 2
    InTreatment = 5,  ///< its mini-game is running
    Lost = 6,         ///< the mini-game was failed; the player lost a life
    Cured = 7,        ///< the mini-game was won; the score rose by one
};
