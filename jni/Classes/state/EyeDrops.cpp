/*
 * Adds a colour to a base item and uses one picture path for both the grid and the game.
 */
#include "EyeDrops.h"

engine::Ref<EyeDrops> EyeDrops::create(const std::string& name, const std::string& imageName, engine::Color3B color)
{
    return engine::makeInitialised<EyeDrops>(name, imageName, color);
}

bool EyeDrops::init(const std::string& name, const std::string& imageName, engine::Color3B color)
{
    // The base stores imageName, which the path getters read; if it fails, the colour stays unset.
    if (!BaseItem::init(name, imageName)) return false;
    this->color = color;
    return true;
}

std::string EyeDrops::getInGameImageName() const { return imagePath("PopupLayer/GridItems/Eyedrops/eye_drops_%s.png"); }
std::string EyeDrops::getGridImageName() const { return imagePath("PopupLayer/GridItems/Eyedrops/eye_drops_%s.png"); }
