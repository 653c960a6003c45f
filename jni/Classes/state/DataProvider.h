#pragma once

#include <vector>

#include "Bandage.h"
#include "Bone.h"
#include "EyeDrops.h"
#include "Floor.h"
#include "Injection.h"
#include "Maze.h"
#include "NursePocket.h"
#include "Patient.h"
#include "Treatment.h"

/// The game's fixed content. Every call builds a new list of new records in table order, so two
/// calls never share a record.
class DataProvider {
public:
    DataProvider() = delete;

    static std::vector<engine::Ref<Patient>> getPatientsData();
    static std::vector<engine::Ref<Treatment>> getTreatmentsData();
    static std::vector<engine::Ref<NursePocket>> getNursePocketData();
    static std::vector<engine::Ref<Floor>> getFloorsList();
    static std::vector<engine::Ref<EyeDrops>> getEyeDropsData();
    static std::vector<engine::Ref<Bandage>> getBandagesData();
    static std::vector<engine::Ref<Injection>> getInjectionsData();
    static std::vector<engine::Ref<Maze>> getMazesData();
    static std::vector<engine::Ref<Bone>> getBonesData();
};
