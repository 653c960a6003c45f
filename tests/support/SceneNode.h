#pragma once

#include "engine/Geometry.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

/// One node of the program's `dump-tree` output, as far as a scripted player reads it.
struct SceneNode {
    std::string className, image, text;
    /// Its box in window points.
    engine::Rect world;
    float width = 0;  // the content width, before scale and rotation
    float rotation = 0;
    float opacity = 255;
    /// Its own flag and those of every node above it: whether a player can see it at all.
    bool shown = true;
    std::vector<SceneNode> children;

    engine::Vec2 centre() const { return {world.midX(), world.midY()}; }

    /// Reads one `dump-tree` line; nothing when it is not a tree.
    static std::optional<SceneNode> read(const std::string& line);
};

/// Every node under `root` (itself included), in tree order, for which `match` holds.
std::vector<const SceneNode*> findNodes(const SceneNode& root, const std::function<bool(const SceneNode&)>& match);

/// The nodes whose picture path starts with `prefix`, in tree order.
std::vector<const SceneNode*> withImage(const SceneNode& root, const std::string& prefix);

}  // namespace testsupport
