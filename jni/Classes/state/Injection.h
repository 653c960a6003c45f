#pragma once

#include "BaseItem.h"
#include "engine/Geometry.h"

/// A syringe offered by the injection mini-game; its colour tints the liquid.
class Injection : public BaseItem {
public:
    static engine::Ref<Injection> create(const std::string& name, const std::string& imageName, engine::Color3B color);

    bool init(const std::string& name, const std::string& imageName, engine::Color3B color);

    std::string getInGameImageName() const override;
    std::string getGridImageName() const override;
    engine::Color3B getColor() const { return color; }

    engine::Color3B color;
};
