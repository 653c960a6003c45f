#pragma once

#include "SceneNode.h"

#include <string>
#include <vector>

namespace testsupport {

/// One script line: `command` ("touch down", "touch move", "tap", ...) at window point `p`.
std::string at(const char* command, engine::Vec2 p);

/// The tummy: drags the crosshair onto each germ's lower left corner in turn, twice round,
/// waiting out each lock-on, with a dump after each.
std::string tummyGestures(const SceneNode& tree);

/// The pill throw: a straight flick up from the waiting pill, five moves at once, the fifth
/// 200 points higher.
std::string flick(engine::Vec2 pill);

/// The pill throw played from `trees`, the game seen every tenth of a second from one moment on:
/// the waits and flicks from that moment, at most seven throws; `throws` says how many.
std::string pillThrows(const std::vector<SceneNode>& trees, int& throws);

}  // namespace testsupport
