#pragma once

#include "Bacteria.h"
#include "engine/LayerColor.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"

/// A green germ that swells and glows greener, and back.
class GreenBacteria : public Bacteria {
public:
    static engine::Ref<GreenBacteria> create(engine::Vec2 position);

    bool init(engine::Vec2 position) override;
    void playIdleAnimation() override;
    void playDeathAnimation() override;
    engine::Rect returnCollisionRect() override { return container->boundingBox(); }
    engine::LayerColor* containerNode() const override { return container.get(); }
    /// The end of the death: the dead germ bursts into particles.
    void playBlast();

    engine::Ref<engine::LayerColor> container;
    engine::Ref<engine::Sprite> body;
};
