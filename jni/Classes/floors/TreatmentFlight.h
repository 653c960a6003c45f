#pragma once

#include "engine/Action.h"
#include "engine/Node.h"

#include <functional>

/// The tumbling flight of a treatment picture to the nurse: it turns by 120°, −120° and −120°
/// (half a second each, ending tilted by −120°) while it moves in `seconds` to 50 layout points
/// (scaled to the window's height) above the position `nurse` has now, and then `arrived` is
/// called with the picture. The position is used as it is: she and the picture must stand in
/// the same coordinates.
engine::Ref<engine::Action> treatmentFlight(const engine::Node& nurse, float seconds,
                                            std::function<void(engine::Node*)> arrived);
