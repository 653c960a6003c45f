/*
 * Keeps a pocket's flag and treatment pointer in step: creation ends in clear(), and fill() and
 * clear() each write both fields together.
 */
#include "NursePocket.h"

engine::Ref<NursePocket> NursePocket::create(const std::string& name, const std::string& imageName)
{
    return engine::makeInitialised<NursePocket>(name, imageName);
}

bool NursePocket::init(const std::string& name, const std::string& imageName)
{
    if (!BaseItem::init(name, imageName)) return false;
    clear();
    return true;
}

std::string NursePocket::getInGameImageName() const { return imagePath("Common/%s.png"); }

void NursePocket::fill(Treatment& what)
{
    isEmpty = false;
    // Filling a full pocket simply replaces the pointer; nothing is released.
    treatment = &what;
}

void NursePocket::clear()
{
    isEmpty = true;
    treatment = nullptr;
}
