#pragma once

#include <cstdint>

#include "BaseItem.h"

/// One of the four hospital floors. `imageName` is also the stem of the lift's floor-number
/// pictures.
class Floor : public BaseItem {
public:
    static engine::Ref<Floor> create(const std::string& name, const std::string& imageName, int32_t floorNumber);

    bool init(const std::string& name, const std::string& imageName, int32_t floorNumber);

    virtual std::string getFloorNumberImageName() const;
    virtual std::string getFloorNumberSelectedImageName() const;
    virtual std::string getPopupImageName() const;

    /// 1 (Waiting Room) to 4 (Lab).
    int32_t floorNumber = 0;
};
