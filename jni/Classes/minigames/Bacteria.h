#pragma once

#include <functional>
#include <string>

#include "engine/Geometry.h"
#include "engine/LayerColor.h"
#include "engine/Object.h"

/// A germ hiding in the tummy. Each kind builds its own pictures and motions in a container
/// that the scene shows; the base keeps where the germ sits and whether it is still alive,
/// shows nothing, and holds the steps that every kind's death shares.
class Bacteria : public engine::Object {
public:
    /// A germ at `position` (background coordinates), alive.
    static engine::Ref<Bacteria> create(engine::Vec2 position);

    virtual bool init(engine::Vec2 position);
    /// Builds the germ's pictures, starts its idle motion and puts its container in place.
    virtual void playIdleAnimation() {}
    /// Once, while alive: the scream, the dead picture, the shake and shrink and the burst.
    virtual void playDeathAnimation() {}
    /// Where the germ can be found, in its container's parent's coordinates; empty for the base.
    virtual engine::Rect returnCollisionRect() { return {}; }
    /// The node the scene adds to show this germ; null for the base.
    virtual engine::LayerColor* containerNode() const { return nullptr; }

    engine::Vec2 position;
    bool alive = false;

protected:
    /// The invisible box (colour (100, 100, 100), opacity 0) that holds a germ's pictures and
    /// is placed by its centre; `size` is before the screen adjustment, as a 768 × 1024 layout.
    static engine::Ref<engine::LayerColor> makeContainer(engine::Size size);
    /// Adds `node` to `container` at the container's centre.
    static void addAtCentre(engine::LayerColor& container, const engine::Ref<engine::Node>& node);
    /// Marks the germ dead and screams; false (and nothing happens) if it was dead already.
    bool beginDeath();
    /// Puts `container` on the germ's spot and runs the death motion: a hop, then a shrink with
    /// a sideways shake of `shakeDistance` points, then `blast`.
    void runDeathMotion(engine::LayerColor& container, float shakeDistance, std::function<void()> blast);
    /// The end of every death: the poof, the container back to full size and `particles` at
    /// its centre.
    static void burst(engine::LayerColor& container, const std::string& particles);
};
