#pragma once

#include "engine/Action.h"
#include "engine/Geometry.h"
#include "engine/Node.h"

#include <functional>

/// The tumbling flight of a treatment picture to the nurse: it turns by 120°, −120° and −120°
/// (half a second each, ending tilted by −120°) while it moves to `destination` in `seconds`,
/// and then `arrived` is called with the picture.
engine::Ref<engine::Action> treatmentFlight(engine::Vec2 destination, float seconds,
                                            std::function<void(engine::Node*)> arrived);
