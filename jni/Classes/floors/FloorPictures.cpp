/*
 * Puts together lists of picture file names for others to decode ahead of time; nothing is decoded
 * here. forFloor joins three lists in a fixed order, floorOwn, everyFloor and lift, while result
 * and tutorial stand alone. Fixed names are written out, and the rest come from the patients,
 * treatments and floors of GameManager, so these must be filled before a list is asked for.
 * Backgrounds go through addBackground, which also adds their side panels if the resources have
 * them. No list is checked for duplicates.
 */
#include "FloorPictures.h"

#include <unordered_map>

#include "engine/FileUtils.h"
#include "state/GameManager.h"
#include "state/Treatment.h"

namespace {

// One row for each ward. floorOwn compares floorName with the whole name it is given, so a ward
// without a row here would get the waiting room's pictures.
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

// Takes every patient whatever the state, since one who is away now may have arrived by the time
// the floor is shown.
void addPatients(std::vector<std::string>& files)
{
    // A patient in bed shows the same picture as on a seat.
    for (const engine::Ref<Patient>& patient : GameManager::sharedGameManager().patients)
        files.push_back(patient->getWaitingImageName());
}

// The nurse, the HUD with the treatments in its pockets and the sparkles of a treatment landing
// in a pocket, and the HUD menu.
void addNurseAndHud(std::vector<std::string>& files)
{
    for (const char* file :
         {"Nurse/body.png", "Nurse/front_leg.png", "Nurse/back_leg.png", "Common/hud_bar.png", "Common/hud_pocket.png",
          "Common/score_background.png", "Common/life_alive.png", "Common/life_lost.png", "Particles/spark.png",
          "HUD/Menu.png", "HUD/Sound.png", "HUD/Sound_disabled.png", "HUD/Home.png"})
        files.push_back(file);
    // All treatments, not just those now in a pocket, because the pockets may be filled
    // differently when the floor appears.
    for (const engine::Ref<Treatment>& treatment : GameManager::sharedGameManager().treatments)
        files.push_back(treatment->getPocketImageName());
}

}  // namespace

void FloorPictures::addBackground(std::vector<std::string>& files, const std::string& background)
{
    files.push_back(background);
    if (std::string sides = sidePanelsOf(background); !sides.empty()) files.push_back(sides);
}

// Swaps the last four characters for "_sides.png": "2_Ward1/ward1_background.png" gives
// "2_Ward1/ward1_background_sides.png". So the background's extension must be a dot and three
// letters, while the panels are a .png in any case.
std::string FloorPictures::sidePanelsOf(const std::string& background)
{
    // Without this a shorter name would make the unsigned subtraction below wrap around.
    if (background.size() < 4) return {};
    std::string sides = background.substr(0, background.size() - 4) + "_sides.png";
    engine::FileUtils& fileUtils = engine::FileUtils::instance();
    // Asked once a path: the pictures do not come and go while the game runs, and the answer is
    // a file-system call, in the frame of a tap on the lift's chooser and of a floor's building.
    static std::unordered_map<std::string, bool> known;
    // The full path is the key, so the same name resolved to another place is looked up anew.
    // Finding the path is repeated on each call; only the answer about the file is remembered.
    std::string path = fileUtils.fullPathForFilename(sides);
    // try_emplace inserts false for a new path and reports that in `unknown`; a known path keeps
    // its answer, a negative one included. The path has been moved from, so the check reads the
    // key in the map. The map has no lock: call this from one thread at a time.
    auto [found, unknown] = known.try_emplace(std::move(path), false);
    if (unknown) found->second = fileUtils.fileExists(found->first);
    return found->second ? sides : std::string();
}

// Unlike the floors' lists this one depends on the game's state: ask for it once a patient is
// InTreatment, or the patient's own pictures are missing from it.
std::vector<std::string> FloorPictures::result()
{
    std::vector<std::string> files;
    addBackground(files, "EndGame/end_game_background_alive.png");
    addBackground(files, "EndGame/end_game_background_dead.png");
    // The patient under treatment (or just treated), cured or lost.
    for (const engine::Ref<Patient>& patient : GameManager::sharedGameManager().patients)
        if (patient->state == PatientState::InTreatment || patient->state == PatientState::Cured ||
            patient->state == PatientState::Lost) {
            // Both outcomes are listed, as during the treatment it is still open which one will be
            // shown.
            files.push_back(patient->getCelebImageName());
            files.push_back(patient->getAngelImageName());
        }
    for (const char* file :
         {"EndGame/well_done.png", "EndGame/wing_left.png", "EndGame/wing_right.png",
          "Common/lift_popup_background.png", "Common/lift_cross_button.png", "Common/game_over_failed.png"})
        files.push_back(file);
    addNurseAndHud(files);
    return files;
}

// Covers several floors at once, so each treatment gives its picture in the game and the one in a
// pocket.
std::vector<std::string> FloorPictures::tutorial()
{
    std::vector<std::string> files;
    for (const char* background : {"0_MainMenu/bg.png", "1_WaitingRoom/waiting_background.png",
                                   "2_Ward1/ward1_background.png", "4_Lab/lab_background.png"})
        addBackground(files, background);
    for (const char* file : {"Tutorial/tutorial_pocket.png", "Tutorial/tutorial_waiting.png",
                             "Tutorial/tutorial_ward.png", "Tutorial/tutorial_lab.png", "Tutorial/skip.png",
                             "Tutorial/pointer_arrow.png", "Tutorial/pointer_hand.png", "Tutorial/pointer_circle.png",
                             "Common/help_bar.png", "Nurse/body.png", "Nurse/front_leg.png", "Nurse/back_leg.png"})
        files.push_back(file);
    GameManager& game = GameManager::sharedGameManager();
    addPatients(files);
    for (const engine::Ref<Treatment>& treatment : game.treatments) {
        files.push_back(treatment->getInGameImageName());
        files.push_back(treatment->getPocketImageName());
    }
    return files;
}

std::vector<std::string> FloorPictures::particles() { return {"Particles/sparkles.plist"}; }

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
    // Each floor adds its number, plain and selected, and its picture for the chooser, so a new
    // floor in GameManager needs no change here.
    for (const engine::Ref<Floor>& floor : GameManager::sharedGameManager().floors) {
        files.push_back(floor->getFloorNumberImageName());
        files.push_back(floor->getFloorNumberSelectedImageName());
        files.push_back(floor->getPopupImageName());
    }
    return files;
}

// floorOwn comes first so that the pictures only this floor has lead the list; the header promises
// this order to callers.
std::vector<std::string> FloorPictures::forFloor(const std::string& floorName)
{
    std::vector<std::string> files = floorOwn(floorName);
    // The list returned by everyFloor is a temporary that lives until the loop ends, so its
    // strings can be moved out instead of copied.
    for (std::string& file : everyFloor()) files.push_back(std::move(file));
    for (std::string& file : lift()) files.push_back(std::move(file));
    return files;
}

std::vector<std::string> FloorPictures::floorOwn(const std::string& floorName)
{
    GameManager& game = GameManager::sharedGameManager();
    std::vector<std::string> files;
    // Points into the constant table, so it stays valid; null means that the floor is no ward.
    const WardPictures* ward = nullptr;
    for (const WardPictures& w : wards)
        if (floorName == w.floorName) ward = &w;
    if (ward) {
        addBackground(files, ward->background);
        files.push_back(ward->bedBack);
        files.push_back(ward->bedFront);
        addPatients(files);
        // Each kind of floor shows a treatment by another picture: the one in the game here, the
        // lab's in the lab, the disease's in the waiting room.
        for (const engine::Ref<Treatment>& treatment : game.treatments)
            files.push_back(treatment->getInGameImageName());
    } else if (floorName == "Lab") {
        addBackground(files, "4_Lab/lab_background.png");
        files.push_back("4_Lab/front_table.png");
        for (const engine::Ref<Treatment>& treatment : game.treatments) files.push_back(treatment->getLabImageName());
    } else {
        // Reached by "Waiting Room" and by any name that matches no floor.
        addBackground(files, "1_WaitingRoom/waiting_background.png");
        for (const char* file : {"1_WaitingRoom/text_bg.png", "1_WaitingRoom/seat.png", "1_WaitingRoom/ward_1_text.png",
                                 "1_WaitingRoom/ward_2_text.png"})
            files.push_back(file);
        addPatients(files);
        // The illness bubble of a patient the nurse looks at, whichever illness an arrival has.
        for (const engine::Ref<Treatment>& treatment : game.treatments)
            files.push_back(treatment->getDiseaseImageName());
    }
    return files;
}

std::vector<std::string> FloorPictures::everyFloor()
{
    std::vector<std::string> files = {"Common/lift_button_box.png", "Common/lift_button_light.png",
                                      "Common/help_bar.png"};
    addNurseAndHud(files);
    return files;
}
