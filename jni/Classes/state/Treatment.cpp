/*
 * Builds a cure record from its names and Lab button position once BaseItem has accepted the
 * names. Its pictures share one folder and differ by suffix: none in the game, then _lab, _pocket
 * and _disease.
 */
#include "Treatment.h"

engine::Ref<Treatment> Treatment::create(const std::string& name, const std::string& imageName, float labButtonX,
                                         float labButtonY)
{
    return engine::makeInitialised<Treatment>(name, imageName, labButtonX, labButtonY);
}

bool Treatment::init(const std::string& name, const std::string& imageName, float labButtonX, float labButtonY)
{
    if (!BaseItem::init(name, imageName)) return false;
    // Stored as given; no scaling to the background's size happens here.
    this->labButtonX = labButtonX;
    this->labButtonY = labButtonY;
    return true;
}

std::string Treatment::getInGameImageName() const { return imagePath("4_Lab/%s.png"); }
std::string Treatment::getLabImageName() const { return imagePath("4_Lab/%s_lab.png"); }
std::string Treatment::getPocketImageName() const { return imagePath("4_Lab/%s_pocket.png"); }
std::string Treatment::getDiseaseImageName() const { return imagePath("4_Lab/%s_disease.png"); }
