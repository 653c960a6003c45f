#pragma once

#include "Bacteria.h"
#include "engine/Sprite.h"

/// A laughing blue germ that rocks from side to side; it laughs once as the game starts.
class BlueBacteria : public Bacteria {
public:
    static engine::Ref<BlueBacteria> create(engine::Vec2 position);

    bool init(engine::Vec2 position) override;
    void playIdleAnimation() override;
    void playDeathAnimation() override;
    void playBlast() override;

    engine::Ref<engine::Sprite> extra;
};
