#pragma once

#include "Bacteria.h"
#include "engine/ParticleSystem.h"

/// A big sleepy germ that snores a trail of bubbles.
class SleepyBacteria : public Bacteria {
public:
    static engine::Ref<SleepyBacteria> create(engine::Vec2 position);

    bool init(engine::Vec2 position) override;
    void playIdleAnimation() override;
    void playDeathAnimation() override;
    void playBlast() override;

    engine::Ref<engine::ParticleSystem> extra;
};
