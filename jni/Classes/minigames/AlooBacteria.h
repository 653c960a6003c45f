#pragma once

#include "Bacteria.h"
#include "engine/Sprite.h"

/// A brown germ with a pulsing spotted coat.
class AlooBacteria : public Bacteria {
public:
    static engine::Ref<AlooBacteria> create(engine::Vec2 position);

    bool init(engine::Vec2 position) override;
    void playIdleAnimation() override;
    void playDeathAnimation() override;
    void playBlast() override;

    engine::Ref<engine::Sprite> extra;
};
