#include "FloorPictures.h"

#include "engine/FileUtils.h"
#include "state/GameManager.h"
#include "state/Treatment.h"

namespace {

struct WardPictures {
    const char* floorName;
    const char* background;
    const char* bedBack;
    const char* bedFront;
};
constexpr WardPictures wards[] = {
    {"Ward 1", "2_Ward1/ward1_background.png", "2_Ward1/bed_back.png", "2_Ward1/bed_front.png"},
    {"Ward 2", "3_Ward2/ward2_background.png", "3_Ward2/bed_back.png", "3_Ward2/bed_front.png"},
};

// The background and the side panels that widen it on wider screens, when there are any.
void addBackground(std::vector<std::string>& files, const std::string& background)
{
    files.push_back(background);
    std::string sides = background.substr(0, background.size() - 4) + "_sides.png";
    engine::FileUtils& fileUtils = engine::FileUtils::instance();
    if (fileUtils.fileExists(fileUtils.fullPathForFilename(sides))) files.push_back(sides);
}

void addPatients(std::vector<std::string>& files)
{
    // A patient in bed shows the same picture as on a seat.
    for (const engine::Ref<Patient>& patient : GameManager::sharedGameManager().patients)
        files.push_back(patient->getWaitingImageName());
}

}  // namespace

std::vector<std::string> FloorPictures::lift()
{
    std::vector<std::string> files = {
        "Common/lift_right.png",
        "Common/lift_left.png",
        "Common/lift_number_bar.png",
        "Common/lift_button_up_default.png",
        "Common/lift_button_up_selected.png",
        "Common/lift_button_down_default.png",
        "Common/lift_button_down_selected.png",
        "Common/lift_popup_background.png",
        "Common/lift_cross_button.png",
    };
    for (const engine::Ref<Floor>& floor : GameManager::sharedGameManager().floors) {
        files.push_back(floor->getFloorNumberImageName());
        files.push_back(floor->getFloorNumberSelectedImageName());
        files.push_back(floor->getPopupImageName());
    }
    return files;
}

std::vector<std::string> FloorPictures::forFloor(const std::string& floorName)
{
    GameManager& game = GameManager::sharedGameManager();
    std::vector<std::string> files;
    const WardPictures* ward = nullptr;
    for (const WardPictures& w : wards)
        if (floorName == w.floorName) ward = &w;
    if (ward) {
        addBackground(files, ward->background);
        files.push_back(ward->bedBack);
        files.push_back(ward->bedFront);
        addPatients(files);
        for (const engine::Ref<Treatment>& treatment : game.treatments)
            files.push_back(treatment->getInGameImageName());
    } else if (floorName == "Lab") {
        addBackground(files, "4_Lab/lab_background.png");
        files.push_back("4_Lab/front_table.png");
        for (const engine::Ref<Treatment>& treatment : game.treatments) files.push_back(treatment->getLabImageName());
    } else {
        addBackground(files, "1_WaitingRoom/waiting_background.png");
        files.push_back("1_WaitingRoom/text_bg.png");
        files.push_back("1_WaitingRoom/seat.png");
        addPatients(files);
    }
    // What every floor shows: the lift's call box, the nurse, the HUD with the treatments in its
    // pockets, the HUD menu and the lift.
    for (const char* file :
         {"Common/lift_button_box.png", "Common/lift_button_light.png", "Nurse/body.png", "Nurse/front_leg.png",
          "Nurse/back_leg.png", "Common/hud_bar.png", "Common/hud_pocket.png", "Common/score_background.png",
          "Common/life_alive.png", "Common/life_lost.png", "HUD/Menu.png", "HUD/Sound.png", "HUD/Home.png"})
        files.push_back(file);
    for (const engine::Ref<Treatment>& treatment : game.treatments) files.push_back(treatment->getPocketImageName());
    for (std::string& file : lift()) files.push_back(std::move(file));
    return files;
}
