#pragma once

#include "RenderFixture.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "floors/BaseGameScene.h"
#include "floors/LiftLayer.h"
#include "state/GameManager.h"
#include "state/SoundManager.h"

// Floors drawn by the GLES2 renderer at half the pictures' size (a 384-pixel-high frame), so
// the references stay small; layout is in fractions, so it is the same at every size.
class FloorRenderFixture : public testsupport::RenderFixture {
protected:
    engine::Size frameSize() const override { return {640, 384}; }
    void SetUp() override
    {
        RenderFixture::SetUp();
        if (IsSkipped()) return;
        engine::setLogToStderr(false);
        director().setContentScaleFactor(768.0f / frameSize().height);
        GameManager::resetForTests();
        SoundManager::resetForTests();
    }
    void TearDown() override
    {
        director().reset();
        GameManager::resetForTests();
        SoundManager::resetForTests();
        RenderFixture::TearDown();
    }

    GameManager& game() { return GameManager::sharedGameManager(); }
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
