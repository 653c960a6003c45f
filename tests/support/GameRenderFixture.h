#pragma once

#include "RenderFixture.h"
#include "ScreenFixture.h"
#include "engine/Director.h"
#include "floors/BaseScene.h"

/// The game's screens drawn by the GLES2 renderer on an offscreen frame of frameSize() (by
/// default half the pictures' size, so the references stay small), with the content scale the
/// game's start gives that frame and the fresh game singletons of ScreenFixture. Skips the test
/// when this machine can make no offscreen GL (fails it when MEDIRUSH_REQUIRE_GL is set); a
/// derived SetUp stops when IsSkipped() or HasFatalFailure().
class GameRenderFixture : public ScreenFixture {
protected:
    virtual engine::Size frameSize() const { return {640, 384}; }
    void SetUp() override
    {
        ScreenFixture::SetUp();
        testsupport::startRenderingOrSkip(frameSize());
        if (IsSkipped() || HasFatalFailure()) return;
        director().setContentScaleFactor(768.0f / frameSize().height);
    }
    void TearDown() override
    {
        ScreenFixture::TearDown();
        testsupport::RenderHarness::stop();
    }

    /// Runs a new `Screen` as the first scene and draws one frame.
    template <class Screen>
    Screen& open()
    {
        engine::Ref<Screen> screen = Screen::create();
        run(BaseScene::sceneWith(screen));
        return *screen;
    }
    using ScreenFixture::touch;
    /// One raw touch event at a point of `node`'s coordinates.
    void touch(int phase, const engine::Node& node, engine::Vec2 local)
    {
        touch(phase, node.convertToWorldSpace(local));
    }
};
