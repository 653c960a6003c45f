/*
 * Declares a germ whose playIdleAnimation must run before its death or blast, since both use the
 * aura made there.
 */
#pragma once

#include "Bacteria.h"
#include "engine/ParticleSystem.h"

/// A red germ in a glowing aura.
class RedBacteria : public Bacteria {
public:
    static engine::Ref<RedBacteria> create(engine::Vec2 position);

    bool init(engine::Vec2 position) override;
    void playIdleAnimation() override;
    void playDeathAnimation() override;
    void playBlast() override;

    engine::Ref<engine::ParticleSystem> extra;
};
