/*
 * Adds a floor number to a base item and derives three picture paths from one stem.
 */
#include "Floor.h"

engine::Ref<Floor> Floor::create(const std::string& name, const std::string& imageName, int32_t floorNumber)
{
    return engine::makeInitialised<Floor>(name, imageName, floorNumber);
}

bool Floor::init(const std::string& name, const std::string& imageName, int32_t floorNumber)
{
    if (!BaseItem::init(name, imageName)) return false;
    this->floorNumber = floorNumber;
    return true;
}

// The stem "floor_2" gives floor_2.png, floor_2_selected.png and floor_2_popup.png, so a new stem
// needs all three files.
std::string Floor::getFloorNumberImageName() const { return imagePath("Common/%s.png"); }
std::string Floor::getFloorNumberSelectedImageName() const { return imagePath("Common/%s_selected.png"); }
std::string Floor::getPopupImageName() const { return imagePath("Common/%s_popup.png"); }
