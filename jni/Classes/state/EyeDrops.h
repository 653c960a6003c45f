#pragma once

#include "BaseItem.h"
#include "engine/Geometry.h"

/// A bottle of eye drops offered by the eye-drops mini-game; its colour tints the drops.
class EyeDrops : public BaseItem {
public:
    static engine::Ref<EyeDrops> create(const std::string& name, const std::string& imageName, engine::Color3B color);

    bool init(const std::string& name, const std::string& imageName, engine::Color3B color);

    std::string getInGameImageName() const override;
    std::string getGridImageName() const override;
    engine::Color3B getColor() const { return color; }

    engine::Color3B color;
};
