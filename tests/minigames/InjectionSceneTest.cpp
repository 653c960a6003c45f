#include <gtest/gtest.h>

#include <string>

#include "MiniGameFixture.h"
#include "floors/EndGameScene.h"
#include "minigames/InjectionScene.h"

namespace {

class InjectionSceneTest : public MiniGameFixture {
protected:
    InjectionScene& open()
    {
        treat(3);
        run(InjectionScene::scene());
        auto* scene = shownScreen<InjectionScene>();
        EXPECT_NE(scene, nullptr);
        return *scene;
    }
    /// The screen with injection `colour` chosen and the tray at rest.
    InjectionScene& openWithSyringe(int colour = 0)
    {
        InjectionScene& scene = open();
        advance(1.0);
        tapNode(*scene.popup->gridButtons[colour]);
        advance(1.0);
        return scene;
    }
    /// The screen once the syringe has emptied and a bandage is chosen.
    InjectionScene& openWithBandage()
    {
        InjectionScene& scene = openWithSyringe();
        tapNode(*scene.syringe);
        advance(1.0 + 2.0 + 3.0 + 1.0 + 1.0);
        tapNode(*scene.popup->gridButtons[2]);
        EXPECT_TRUE(scene.bandage);
        advance(1.5);  // the picker slides away
        return scene;
    }
    int ouches() { return effectCount("Sounds/InjectionScene/ouch.wav"); }
};

}  // namespace

// The arm slides in with the blood spot hidden at the patient's injection point, the picker
// offers the six colours and nothing else takes a touch until one is chosen.
TEST_F(InjectionSceneTest, ThePatientSlidesInAndThePickerOffersColours)
{
    InjectionScene& scene = open();
    float width = scene.backgroundSize.width, height = scene.backgroundSize.height;
    EXPECT_EQ(scene.background->file(), "Minigames/Injection/Background.png");
    EXPECT_EQ(scene.patientIndex, 3);
    EXPECT_EQ(scene.patientPicture->file(), "Patient/patient_4_inject.png");
    engine::Size size = scene.patientPicture->contentSize();
    EXPECT_EQ(size.height, height) << "the snap test needs the picture as tall as the screen";
    engine::Vec2 point = game().patients[3]->injectionPoint;
    EXPECT_EQ(scene.bloodSpot->position(), engine::Vec2(size.width * point.x, size.height * point.y));
    EXPECT_EQ(scene.bloodSpot->opacity(), 0);
    ASSERT_TRUE(scene.exitButton);
    EXPECT_EQ(scene.exitButton->position(), engine::Vec2(width * 0.8f, height * 0.9f));
    EXPECT_FALSE(scene.isTouchEnabled());
    ASSERT_TRUE(scene.popup);
    EXPECT_EQ(scene.popup->zOrder(), 25);
    EXPECT_EQ(scene.popup->items.size(), 6u);
    advance(1.0);
    EXPECT_NEAR(scene.patientPicture->position().x, size.width * 0.5f, 1e-2f);
}

// The whole injection: the colour tints the liquid only; a tap beside the syringe does
// nothing; a tap on it turns it (1 s), takes it to the blood spot (2 s) and empties it (3 s,
// one ouch at the start); the spot shows, the syringe moves aside and the bandages are
// offered. Once emptied, the syringe ignores taps.
TEST_F(InjectionSceneTest, TheSyringeGoesThroughItsStagesOnce)
{
    InjectionScene& scene = open();
    advance(1.0);
    tapNode(*scene.popup->gridButtons[4]);
    EXPECT_EQ(scene.chosenInjection.get(), game().injections[4].get());
    EXPECT_TRUE(scene.isTouchEnabled());
    ASSERT_TRUE(scene.tray && scene.syringe && scene.liquidLevel);
    EXPECT_EQ(scene.liquid->color(), game().injections[4]->getColor());
    EXPECT_EQ(scene.syringe->color(), (engine::Color3B{255, 255, 255}));
    EXPECT_EQ(scene.liquidLevel->percentage(), 100.0f);
    EXPECT_EQ(scene.liquidLevel->midpoint(), engine::Vec2(0, 1));
    EXPECT_EQ(scene.liquidLevel->barChangeRate(), engine::Vec2(0, 1));
    EXPECT_EQ(scene.plunger->zOrder(), -1);
    advance(1.0);
    engine::Size tray = scene.tray->contentSize();
    EXPECT_NEAR(scene.tray->position().x, scene.backgroundSize.width - tray.width, 1e-2f);

    engine::Rect box = scene.syringe->worldBoundingBox();
    tap(box.minX() - 40, box.midY());
    advance(0.5);
    EXPECT_EQ(scene.syringe->rotation(), 0.0f);

    tapNode(*scene.syringe);
    EXPECT_FALSE(scene.isTouchEnabled());
    advance(1.0);
    EXPECT_NEAR(scene.syringe->rotation(), -120.0f, 1e-3f);
    EXPECT_FALSE(scene.injecting);
    advance(2.0);
    engine::Vec2 needle = scene.syringe->convertToWorldSpace(
        {scene.syringe->contentSize().width * 0.5f, scene.syringe->contentSize().height});
    engine::Vec2 spot = scene.patientPicture->convertToWorldSpace(scene.bloodSpot->position());
    EXPECT_LT(needle.distance(spot), 1.0f) << "the needle's end is on the blood spot";
    EXPECT_TRUE(scene.injecting);
    EXPECT_EQ(ouches(), 1);
    advance(1.5);
    EXPECT_NEAR(scene.liquidLevel->percentage(), 50.0f, 1.0f);
    advance(1.5);
    EXPECT_EQ(scene.liquidLevel->percentage(), 0.0f);
    EXPECT_EQ(ouches(), 1);
    advance(0.5);
    EXPECT_EQ(scene.bloodSpot->opacity(), 255);
    advance(0.5);
    EXPECT_EQ(scene.syringe->position(), engine::Vec2(0, tray.height * 0.5f));
    EXPECT_TRUE(scene.isTouchEnabled());
    ASSERT_TRUE(scene.popup);
    EXPECT_EQ(scene.popup->items.size(), 9u);

    tapNode(*scene.syringe);
    advance(3.0);
    EXPECT_EQ(scene.syringe->position(), engine::Vec2(0, tray.height * 0.5f));
    EXPECT_EQ(ouches(), 1);
}

// A bandage let go short of the spot stays where it was let go and can be dragged again; as
// soon as its box touches the spot it jumps onto it, touches go off, and the success comes
// exactly 3.0 s later, once.
TEST_F(InjectionSceneTest, TheBandageSnapsOntoTheSpotAndSuccessFollowsInThreeSeconds)
{
    InjectionScene& scene = openWithBandage();
    engine::Sprite& bandage = *scene.bandage;
    EXPECT_EQ(bandage.file(), game().bandages[2]->getInGameImageName());
    EXPECT_EQ(bandage.scale(), 0.5f);
    EXPECT_EQ(bandage.position(), engine::Vec2(scene.backgroundSize.width * 0.5f, scene.backgroundSize.height * 0.5f));

    engine::Vec2 start = bandage.position();
    touchDown(*scene.background, start + engine::Vec2(5, 5));
    touchMove(*scene.background, start + engine::Vec2(105, -45));
    touchUp(*scene.background, start + engine::Vec2(105, -45));
    EXPECT_EQ(bandage.position(), start + engine::Vec2(100, -50));
    advance(1.0);
    EXPECT_EQ(bandage.position(), start + engine::Vec2(100, -50));

    engine::Vec2 spot = scene.bloodSpot->position();
    engine::Vec2 from = bandage.position();
    touchDown(*scene.background, from);
    for (int step = 1; step <= 50 && scene.isTouchEnabled(); ++step)
        touchMove(*scene.background, from + (spot - from) * (static_cast<float>(step) / 50));
    EXPECT_FALSE(scene.isTouchEnabled());
    EXPECT_EQ(bandage.position(), spot);
    touchMove(*scene.background, {10, 10});
    touchUp(*scene.background, {10, 10});
    EXPECT_EQ(bandage.position(), spot);

    int clicks = effectCount("Sounds/btn_click.wav");
    advance(3.0 - 1.0 / 60);
    EXPECT_EQ(game().patients[3]->state, PatientState::InTreatment);
    frame();
    EXPECT_EQ(game().patients[3]->state, PatientState::Cured);
    EXPECT_EQ(game().player->score, 1);
    frame();
    EXPECT_NE(incomingScreen<EndGameScene>(), nullptr);
    advance(4.0);
    EXPECT_EQ(game().player->score, 1);
    EXPECT_EQ(effectCount("Sounds/btn_click.wav"), clicks + 1) << "one result";
}
