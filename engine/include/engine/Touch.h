#pragma once

#include <vector>

#include "engine/Geometry.h"

namespace engine {

/// One finger on the screen. Locations are window points, origin bottom-left.
struct Touch {
    int id = 0;
    Vec2 location;
    Vec2 previousLocation;
    Vec2 startLocation;
};

/// The touches of one event. The pointers stay valid for the call only.
using TouchSet = std::vector<Touch*>;

}  // namespace engine
