/*
 * Finds the patient under treatment by a linear search and builds picture paths from that
 * position.
 */
#include "TreatedPatient.h"

#include "state/GameManager.h"

int treatedPatientIndex()
{
    const auto& patients = GameManager::sharedGameManager().patients;
    for (std::size_t i = 0; i < patients.size(); ++i)
        if (patients[i]->state == PatientState::InTreatment) return static_cast<int>(i);
    return 0;
}

std::string treatedPatientPicture(const std::string& pattern)
{
    std::string path = pattern;
    // List positions count from 0 and pictures from 1, so position 2 turns "p%d.png" into
    // "p3.png"; a pattern without "%d" comes back unchanged.
    if (std::size_t at = path.find("%d"); at != std::string::npos)
        path.replace(at, 2, std::to_string(treatedPatientIndex() + 1));
    return path;
}
