#include <gtest/gtest.h>

#include <string>

#include "MiniGameFixture.h"
#include "floors/EndGameScene.h"
#include "minigames/BoneScene.h"

namespace {

class BoneSceneTest : public MiniGameFixture {
protected:
    BoneScene& open()
    {
        treat(3);
        run(BoneScene::scene());
        auto* scene = shownScreen<BoneScene>();
        EXPECT_NE(scene, nullptr);
        return *scene;
    }
    /// The scene once the bones are laid out.
    BoneScene& openPlaying()
    {
        BoneScene& scene = open();
        advance(1.0);
        EXPECT_EQ(scene.bones.size(), 7u);
        return scene;
    }
    engine::Vec2 at(const BoneScene& scene, engine::Vec2 fraction) const
    {
        engine::Size size = scene.handXray->contentSize();
        return {fraction.x * size.width, fraction.y * size.height};
    }
    /// A finger that picks bone `index` up at its start, slides it in small steps towards
    /// `to` (hand x-ray points) and, with `lift`, lets go there.
    void drag(BoneScene& scene, int index, engine::Vec2 to, bool lift = true)
    {
        engine::Vec2 from = scene.bones[index]->sprite->position();
        touchDown(*scene.handXray, from);
        for (int step = 1; step <= 40; ++step)
            touchMove(*scene.handXray, from + (to - from) * (static_cast<float>(step) / 40));
        if (lift) touchUp(*scene.handXray, to);
    }
    int boneSounds() { return effectCount("Sounds/BoneFixing/bone_fixed.wav"); }
};

}  // namespace

// The patient's x-ray slides in over 1 s; only then do the hand, its bones (in table order,
// at their start points) and the exit button appear. A touch before that picks nothing.
TEST_F(BoneSceneTest, TheXraySlidesInThenTheBonesAreLaidOut)
{
    BoneScene& scene = open();
    EXPECT_EQ(scene.background->file(), "Minigames/BoneFixing/bg.png");
    EXPECT_TRUE(scene.isTouchEnabled());
    engine::Sprite& xray = *scene.patientXray;
    EXPECT_EQ(xray.file(), "Patient/patient_4_xray.png");
    EXPECT_EQ(xray.zOrder(), 11);
    engine::Size size = xray.contentSize();
    float width = scene.backgroundSize.width, height = scene.backgroundSize.height;
    EXPECT_LT(xray.position().x, 0.0f);
    EXPECT_EQ(scene.handXray->opacity(), 0);
    EXPECT_EQ(scene.handXray->zOrder(), 12);
    EXPECT_FALSE(scene.exitButton);

    advance(0.5);
    touchDown(*scene.handXray, {500, 400});
    EXPECT_FALSE(scene.dragging);
    touchUp(*scene.handXray, {500, 400});

    advance(0.5);
    EXPECT_NEAR(xray.position().x, width * 0.43f, 1e-2f);
    EXPECT_NEAR(xray.position().y, height - size.height * 0.5f, 1e-2f);
    ASSERT_EQ(scene.bones.size(), 7u);
    EXPECT_EQ(scene.bonesLeft, 7);
    EXPECT_TRUE(scene.exitButton);
    for (int i = 0; i < 7; ++i) {
        const Bone& bone = *scene.bones[i];
        EXPECT_EQ(bone.sprite->file(), "Minigames/BoneFixing/bone" + std::to_string(i + 1) + ".png");
        EXPECT_EQ(bone.sprite->parent(), scene.handXray.get());
        EXPECT_EQ(bone.sprite->zOrder(), 15);
        EXPECT_EQ(bone.sprite->position(), at(scene, bone.startPoint));
        EXPECT_FALSE(bone.fixed);
    }
    EXPECT_NEAR(scene.bones[0]->startPoint.x, 1038.0f / 1280, 1e-6f);
    advance(1.0);
    EXPECT_EQ(scene.handXray->opacity(), 255);
    EXPECT_EQ(scene.bones[6]->sprite->opacity(), 255);
}

// A bone snaps as soon as its box covers its place, before the finger lifts: the rest of
// that drag moves nothing, it glides onto its place in 0.5 s with one sound, and it can no
// longer be picked up.
TEST_F(BoneSceneTest, ABoneSnapsDuringTheDragAndStaysFixed)
{
    BoneScene& scene = openPlaying();
    Bone& bone = *scene.bones[1];
    engine::Vec2 target = at(scene, bone.targetPoint);
    drag(scene, 1, target + engine::Vec2(-200, 0), false);
    EXPECT_TRUE(bone.fixed);
    EXPECT_FALSE(scene.dragging);
    EXPECT_EQ(scene.bonesLeft, 6);
    EXPECT_EQ(boneSounds(), 1);
    engine::Vec2 snappedAt = bone.sprite->position();
    EXPECT_NE(snappedAt, target) << "snapped on the way, short of the finger's goal";
    touchMove(*scene.handXray, {100, 100});
    touchUp(*scene.handXray, {100, 100});
    advance(0.5);
    EXPECT_EQ(bone.sprite->position(), target);

    touchDown(*scene.handXray, target);
    touchMove(*scene.handXray, target + engine::Vec2(300, 0));
    EXPECT_EQ(bone.sprite->position(), target);
    EXPECT_EQ(boneSounds(), 1);
}

// A bone let go short of its place flies back to its start in 0.5 s, not to where it was let
// go; caught again on its way, it stays under the finger.
TEST_F(BoneSceneTest, ABoneLetGoElsewhereFliesBackToItsStart)
{
    BoneScene& scene = openPlaying();
    Bone& bone = *scene.bones[0];
    engine::Vec2 start = at(scene, bone.startPoint);
    drag(scene, 0, start + engine::Vec2(-150, -120));
    EXPECT_FALSE(bone.fixed);
    EXPECT_FALSE(scene.dragging);
    advance(0.25);
    engine::Vec2 midway = bone.sprite->position();
    EXPECT_GT(midway.distance(start), 10.0f);
    advance(0.25);
    EXPECT_EQ(bone.sprite->position(), start);

    drag(scene, 0, start + engine::Vec2(-150, -120));
    advance(0.25);
    touchDown(*scene.handXray, bone.sprite->position());
    ASSERT_TRUE(scene.dragging);
    advance(0.5);
    touchMove(*scene.handXray, {400, 600});
    EXPECT_EQ(bone.sprite->position(), engine::Vec2(400, 600)) << "the finger holds it, no flight drags it away";
    EXPECT_EQ(boneSounds(), 0);
}

// Where two unfixed bones lie under the finger, the one earlier in the table is taken.
TEST_F(BoneSceneTest, OverlappingBonesGiveTheEarlierOne)
{
    BoneScene& scene = openPlaying();
    engine::Vec2 spot = scene.bones[2]->sprite->position();
    scene.bones[5]->sprite->setPosition(spot);
    touchDown(*scene.handXray, spot);
    EXPECT_TRUE(scene.dragging);
    EXPECT_EQ(scene.selectedBone, 2);
}

// The seventh snap ends the game at once, while that bone still glides: the patient is cured
// and the result screen fades in; the sound plays once per bone.
TEST_F(BoneSceneTest, TheSeventhSnapCuresThePatientAtOnce)
{
    BoneScene& scene = openPlaying();
    for (int i = 0; i < 7; ++i) {
        drag(scene, i, at(scene, scene.bones[i]->targetPoint));
        if (i < 6) {
            EXPECT_EQ(transition(), nullptr) << i;
            advance(0.5);
        }
    }
    EXPECT_EQ(boneSounds(), 7);
    EXPECT_EQ(scene.bonesLeft, 0);
    EXPECT_EQ(game().patients[3]->state, PatientState::Cured);
    EXPECT_EQ(game().player->score, 1);
    EXPECT_EQ(game().player->lives, 3);
    frame();
    EXPECT_NE(incomingScreen<EndGameScene>(), nullptr);
}
