#pragma once

#include "GameRenderFixture.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "floors/BaseGameScene.h"
#include "floors/LiftLayer.h"
#include "state/GameManager.h"

// Floors drawn at half the pictures' size (a 384-pixel-high frame); layout is in fractions, so
// it is the same at every size.
class FloorRenderFixture : public GameRenderFixture {
protected:
    BaseGameScene& floor() { return *static_cast<BaseGameScene*>(director().runningScene()->children().front().get()); }
    LiftLayer& lift() { return *floor().liftLayer; }
    /// Runs `scene` for the floor at `index` until its doors are open.
    void arriveOn(std::size_t index, const engine::Ref<engine::Scene>& scene)
    {
        game().player->currentFloor = game().floors[index].get();
        director().runWithScene(scene);
        advance(1.6);
    }
    void tapWorld(engine::Vec2 p) { tap(p.x, p.y); }
    void openChooser()
    {
        engine::Rect area = lift().callArea->boundingBox();
        tapWorld(lift().convertToWorldSpace({area.minX() + 4, area.maxY() - 4}));
    }
};
