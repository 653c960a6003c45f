/*
 * Builds a syringe record in two stages, name and picture through BaseItem first and the liquid's
 * colour only if that succeeds; the in-game and grid pictures use the same path pattern.
 */
#include "Injection.h"

engine::Ref<Injection> Injection::create(const std::string& name, const std::string& imageName, engine::Color3B color)
{
    return engine::makeInitialised<Injection>(name, imageName, color);
}

bool Injection::init(const std::string& name, const std::string& imageName, engine::Color3B color)
{
    if (!BaseItem::init(name, imageName)) return false;
    this->color = color;
    return true;
}

std::string Injection::getInGameImageName() const { return imagePath("PopupLayer/GridItems/Injections/%s.png"); }
std::string Injection::getGridImageName() const { return imagePath("PopupLayer/GridItems/Injections/%s.png"); }
