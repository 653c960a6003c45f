#pragma once

#include "BaseItem.h"

/// A bandage pattern offered by the mini-games' item picker.
class Bandage : public BaseItem {
public:
    static engine::Ref<Bandage> create(const std::string& name, const std::string& imageName);

    std::string getInGameImageName() const override;
    std::string getGridImageName() const override;
};
