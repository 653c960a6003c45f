#pragma once

#include <string>

#include "engine/Geometry.h"
#include "engine/LayerColor.h"
#include "engine/Object.h"
#include "engine/Sprite.h"

/// A germ hiding in the tummy. The base keeps where the germ sits and whether it is still
/// alive, and the steps that every kind shares: the container that holds a kind's pictures,
/// the body picture in it and the death motion. The base itself has no container and shows
/// nothing; each kind builds its container in `init` and its pictures and motions in it.
class Bacteria : public engine::Object {
public:
    /// A germ at `position` (background coordinates), alive.
    static engine::Ref<Bacteria> create(engine::Vec2 position);

    virtual bool init(engine::Vec2 position);
    /// Builds the germ's pictures, starts its idle motion and puts its container in place.
    virtual void playIdleAnimation() {}
    /// Once, while alive: the scream, the dead picture, the shake and shrink and the burst.
    virtual void playDeathAnimation() {}
    /// Where the germ can be found: its container's box, in the container's parent's
    /// coordinates; empty for the base.
    virtual engine::Rect returnCollisionRect();
    /// The end of the death, once the shrink is over: the dead germ bursts into particles.
    virtual void playBlast() {}
    /// The node the scene adds to show this germ; null for the base.
    engine::LayerColor* containerNode() const { return container.get(); }

    engine::Vec2 position;
    bool alive = false;
    /// The invisible box that holds the germ's pictures, placed by its centre; null for the base.
    engine::Ref<engine::LayerColor> container;
    /// The germ's picture, a child of the container at its centre.
    engine::Ref<engine::Sprite> body;

protected:
    /// The container (colour (100, 100, 100), opacity 0, placed by its centre); `size` is
    /// before the screen adjustment, as a 768 × 1024 layout.
    static engine::Ref<engine::LayerColor> makeContainer(engine::Size size);
    /// Adds `node` to the container at the container's centre.
    void addAtCentre(const engine::Ref<engine::Node>& node);
    /// A new body of `picture` at the container's centre, in place of the old one.
    void replaceBody(const std::string& picture);
    /// Marks the germ dead and screams; false (and nothing happens) if it was dead already.
    bool beginDeath();
    /// Puts the container on the germ's spot and runs the death motion: a hop, then a shrink
    /// with a sideways shake of `shakeDistance` points, then `playBlast`.
    void runDeathMotion(float shakeDistance);
    /// The end of every blast: the poof, the container back to full size and `particles` at
    /// its centre.
    void burst(const std::string& particles);
};
