#pragma once

#include <string>

/// Helpers of the mini-games for the patient under treatment: the first patient of the game
/// manager's list whose state is InTreatment.

/// That patient's position in the list; 0 when no patient is in treatment.
int treatedPatientIndex();
/// `pattern` (a picture path with one "%d") with the treated patient's number, 1 to 6.
std::string treatedPatientPicture(const std::string& pattern);
