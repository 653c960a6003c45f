#include <gtest/gtest.h>

#include <string>

#include "MiniGameFixture.h"
#include "floors/EndGameScene.h"
#include "minigames/EyeDropScene.h"

namespace {

class EyeDropSceneTest : public MiniGameFixture {
protected:
    EyeDropScene& open()
    {
        treat(2);
        run(EyeDropScene::scene());
        auto* scene = shownScreen<EyeDropScene>();
        EXPECT_NE(scene, nullptr);
        return *scene;
    }
    /// The screen with bottle `bottle` chosen and the dropper at rest.
    EyeDropScene& openWithDropper(int bottle = 0)
    {
        EyeDropScene& scene = open();
        advance(1.0);
        tapNode(*scene.popup->gridButtons[bottle]);
        advance(1.0);
        EXPECT_TRUE(scene.dropper);
        return scene;
    }
    /// Puts a finger on the dropper's middle; the finger then moves in background points.
    void grab(EyeDropScene& scene)
    {
        grip = scene.dropper->position();
        touchDown(*scene.background, grip);
    }
    /// Moves the held dropper so that its middle lands on `to` (background points).
    void moveTo(EyeDropScene& scene, engine::Vec2 to) { touchMove(*scene.background, to); }
    engine::Vec2 overTheEye(EyeDropScene& scene) const
    {
        return {scene.redEye->position().x, scene.redEye->position().y};
    }
    int dropsOnScreen(EyeDropScene& scene)
    {
        return static_cast<int>(
            findImages(scene.background.get(), "Minigames/Eyecheckup/Eye_drop/drop_white.png").size());
    }
    engine::Vec2 grip;
};

}  // namespace

// The eye slides in with its redness fully on, the picker offers the six bottles and there is
// no exit button.
TEST_F(EyeDropSceneTest, TheReddenedEyeSlidesInWithThePicker)
{
    EyeDropScene& scene = open();
    EXPECT_EQ(scene.eye->file(), "Patient/patient_3_eye.png");
    EXPECT_EQ(scene.redEye->file(), "Patient/patient_3_red_eye.png");
    EXPECT_EQ(scene.redEye->parent(), scene.eye.get());
    EXPECT_EQ(scene.redEye->opacity(), 255);
    engine::Size size = scene.eye->contentSize();
    EXPECT_EQ(scene.redEye->position(), engine::Vec2(size.width * 0.5f, size.height * 0.5f));
    EXPECT_FALSE(scene.exitButton);
    EXPECT_TRUE(scene.isTouchEnabled());
    ASSERT_TRUE(scene.popup);
    EXPECT_EQ(scene.popup->zOrder(), 25);
    EXPECT_EQ(scene.popup->items.size(), 6u);
    advance(1.0);
    EXPECT_NEAR(scene.eye->position().x, size.width * 0.5f, 1e-2f);
    EXPECT_EQ(size.height, scene.backgroundSize.height) << "the drop test needs the eye as tall as the screen";
}

// A bottle's colour fills the dropper's liquid and every drop; the dropper comes in from the
// right edge in 1 s.
TEST_F(EyeDropSceneTest, TheChosenBottleColoursDropperAndDrops)
{
    EyeDropScene& scene = open();
    advance(1.0);
    tapNode(*scene.popup->gridButtons[3]);
    engine::Color3B colour = game().eyeDrops[3]->getColor();
    EXPECT_EQ(scene.dropColor, colour);
    ASSERT_TRUE(scene.dropper);
    engine::Size size = scene.dropper->contentSize();
    float width = scene.backgroundSize.width;
    EXPECT_NEAR(scene.dropper->position().x, width + size.width * 0.5f, 1e-2f);
    EXPECT_NEAR(scene.dropper->position().y, scene.backgroundSize.height * 0.7f, 1e-2f);
    EXPECT_EQ(scene.dropperLiquid->color(), colour);
    EXPECT_EQ(scene.dropperShade->color(), (engine::Color3B{255, 255, 255}));
    advance(1.0);
    EXPECT_NEAR(scene.dropper->position().x, width - size.width * 0.5f, 1e-2f);

    grab(scene);
    moveTo(scene, overTheEye(scene));
    ASSERT_EQ(dropsOnScreen(scene), 1);
    auto* drop = findImage(scene.background.get(), "Minigames/Eyecheckup/Eye_drop/drop_white.png");
    EXPECT_EQ(drop->color(), colour);
    EXPECT_EQ(drop->scale(), 0.0f);
    EXPECT_EQ(drop->position(), scene.dropper->position() - engine::Vec2(size.width * 0.5f, size.height * 0.5f));
}

// Four drops: each starts on a move over the eye while none falls, lands 1.3 s later; the
// redness fades to 150 after the first, is gone after the second, the third changes nothing
// and the fourth cures the patient.
TEST_F(EyeDropSceneTest, FourDropsFadeTheRednessAndCure)
{
    EyeDropScene& scene = openWithDropper();
    grab(scene);
    engine::Vec2 eye = overTheEye(scene);
    const int opacityAfter[] = {150, 0, 0};
    for (int drop = 1; drop <= 4; ++drop) {
        SCOPED_TRACE(drop);
        moveTo(scene, eye + engine::Vec2(static_cast<float>(drop % 2), 0));
        EXPECT_EQ(scene.drops, drop);
        EXPECT_FALSE(scene.ready);
        advance(0.5);
        moveTo(scene, eye);
        moveTo(scene, eye + engine::Vec2(3, 0));
        EXPECT_EQ(scene.drops, drop) << "no second drop while one falls";
        EXPECT_EQ(dropsOnScreen(scene), 1);
        advance(0.8);
        EXPECT_TRUE(scene.ready);
        EXPECT_EQ(dropsOnScreen(scene), 0);
        if (drop == 4) break;
        EXPECT_EQ(transition(), nullptr);
        advance(1.0);
        EXPECT_EQ(scene.redEye->opacity(), opacityAfter[drop - 1]);
    }
    EXPECT_EQ(game().patients[2]->state, PatientState::Cured);
    EXPECT_EQ(game().player->score, 1);
    frame();
    EXPECT_NE(incomingScreen<EndGameScene>(), nullptr);
}

// Only a move releases a drop, and only a drag that began on the dropper moves it.
TEST_F(EyeDropSceneTest, DropsNeedAMoveOfTheDropperItself)
{
    EyeDropScene& scene = openWithDropper();
    engine::Vec2 start = scene.dropper->position();
    touchDown(*scene.background, overTheEye(scene));
    touchMove(*scene.background, start);
    touchMove(*scene.background, overTheEye(scene));
    touchUp(*scene.background, overTheEye(scene));
    EXPECT_EQ(scene.dropper->position(), start) << "the finger began off the dropper";
    EXPECT_EQ(scene.drops, 0);

    // Brought over the eye and held still: nothing falls until the finger moves again.
    grab(scene);
    moveTo(scene, overTheEye(scene));
    advance(2.0);
    EXPECT_EQ(scene.drops, 1);
    touchDown(*scene.background, scene.dropper->position());
    advance(2.0);
    EXPECT_EQ(scene.drops, 1);
    touchUp(*scene.background, scene.dropper->position());
    EXPECT_EQ(scene.dropper->tag(), 0);
}
