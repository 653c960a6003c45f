/*
 * Builds puzzle pieces and their picture paths. Start and target are stored as given, and the
 * sprite stays unset until a scene assigns it.
 */
#include "Bone.h"

engine::Ref<Bone> Bone::create(const std::string& name, const std::string& imageName, bool fixed,
                               engine::Vec2 startPoint, engine::Vec2 targetPoint)
{
    return engine::makeInitialised<Bone>(name, imageName, fixed, startPoint, targetPoint);
}

bool Bone::init(const std::string& name, const std::string& imageName, bool fixed, engine::Vec2 startPoint,
                engine::Vec2 targetPoint)
{
    this->name = name;
    this->imageName = imageName;
    this->fixed = fixed;
    this->startPoint = startPoint;
    this->targetPoint = targetPoint;
    return true;
}

std::string Bone::getInGameImageName() const
{
    std::string path = "Minigames/BoneFixing/%s.png";
    // The pattern above contains "%s", so the search succeeds; "bone1" gives
    // Minigames/BoneFixing/bone1.png.
    path.replace(path.find("%s"), 2, imageName);
    return path;
}
