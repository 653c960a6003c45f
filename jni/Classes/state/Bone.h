#pragma once

#include <string>

#include "engine/Geometry.h"
#include "engine/Object.h"
#include "engine/Sprite.h"

/// One piece of the bone-fixing puzzle. The points are fractions of the hand x-ray's width and
/// height. The scene that lays the bones out gives each its sprite.
class Bone : public engine::Object {
public:
    static engine::Ref<Bone> create(const std::string& name, const std::string& imageName, bool fixed,
                                    engine::Vec2 startPoint, engine::Vec2 targetPoint);

    bool init(const std::string& name, const std::string& imageName, bool fixed, engine::Vec2 startPoint,
              engine::Vec2 targetPoint);

    std::string getInGameImageName() const;

    std::string name;
    std::string imageName;
    /// True once the bone has snapped into its place.
    bool fixed = false;
    engine::Ref<engine::Sprite> sprite;
    /// Where the bone lies at the start.
    engine::Vec2 startPoint;
    /// The bone's place in the hand.
    engine::Vec2 targetPoint;
};
