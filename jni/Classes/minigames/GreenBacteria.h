#pragma once

#include "Bacteria.h"

/// A green germ that swells and glows greener, and back.
class GreenBacteria : public Bacteria {
public:
    static engine::Ref<GreenBacteria> create(engine::Vec2 position);

    bool init(engine::Vec2 position) override;
    void playIdleAnimation() override;
    void playDeathAnimation() override;
    void playBlast() override;
};
