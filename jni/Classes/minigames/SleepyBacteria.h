#pragma once

#include "Bacteria.h"
#include "engine/LayerColor.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"

/// A big sleepy germ that snores a trail of bubbles.
class SleepyBacteria : public Bacteria {
public:
    static engine::Ref<SleepyBacteria> create(engine::Vec2 position);

    bool init(engine::Vec2 position) override;
    void playIdleAnimation() override;
    void playDeathAnimation() override;
    engine::Rect returnCollisionRect() override { return container->boundingBox(); }
    engine::LayerColor* containerNode() const override { return container.get(); }
    /// The end of the death: the dead germ bursts into particles.
    void playBlast();

    engine::Ref<engine::ParticleSystem> extra;
    engine::Ref<engine::LayerColor> container;
    engine::Ref<engine::Sprite> body;
};
