/*
 * Creates bandage records whose grid and in-game pictures are the same file: image name "3" gives
 * bandages_3.png for both.
 */
#include "Bandage.h"

engine::Ref<Bandage> Bandage::create(const std::string& name, const std::string& imageName)
{
    return engine::makeInitialised<Bandage>(name, imageName);
}

std::string Bandage::getInGameImageName() const { return imagePath("PopupLayer/GridItems/Bandages/bandages_%s.png"); }
std::string Bandage::getGridImageName() const { return imagePath("PopupLayer/GridItems/Bandages/bandages_%s.png"); }
