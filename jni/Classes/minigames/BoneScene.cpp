/*
 * Runs a puzzle in which loose bones are dragged to their places on an X-ray of a hand. The
 * patient's X-ray slides in first, and its end calls addBones, which fades in the hand and fills
 * the bones list. Touches then work on one bone at a time through selectedBone and dragging, in
 * the coordinates of handXray, the parent of the bones. bonesLeft counts down as bones snap in,
 * and at zero endScene reports the patient's treatment as done.
 */
#include "BoneScene.h"

#include "TreatedPatient.h"
#include "engine/Actions.h"
#include "state/DataProvider.h"
#include "state/SoundManager.h"

engine::Ref<engine::Scene> BoneScene::scene() { return sceneWith(create()); }

engine::Ref<BoneScene> BoneScene::create() { return engine::makeInitialised<BoneScene>(); }

bool BoneScene::init()
{
    if (!BaseScene::init()) return false;
    setTouchEnabled(true);
    setBackground("Minigames/BoneFixing/bg.png");
    setContents();
    return true;
}

void BoneScene::setContents()
{
    using namespace engine;
    float width = backgroundSize.width;
    float height = backgroundSize.height;

    patientXray = Sprite::create(treatedPatientPicture("Patient/patient_%d_xray.png"));
    Size size = patientXray->contentSize();
    // Starts just outside the left edge, with the top of the picture level with the top of the
    // background.
    patientXray->setPosition(-size.width * 0.5f, height - size.height * 0.5f);
    background->addChild(patientXray, patientXrayZOrder);
    patientXray->runAction(
        Sequence::create(MoveTo::create(slideSeconds, Vec2(width * 0.43f, height - size.height * 0.5f)),
                         CallFunc::create([this] { addBones(); })));

    // Built now but transparent, so it is ready when addBones fades it in. Until then the bones
    // list is empty and touches find nothing.
    handXray = Sprite::create("Minigames/BoneFixing/bg_xray.png");
    handXray->setPosition(width * 0.5f, height * 0.5f);
    handXray->setOpacity(0);
    background->addChild(handXray, handXrayZOrder);
}

void BoneScene::addBones()
{
    using namespace engine;
    handXray->runAction(FadeIn::create(fadeSeconds));
    addExitButton();
    for (const Ref<Bone>& row : DataProvider::getBonesData()) {
        // The scene plays with its own bone made from the row, so setting fixed later does not
        // mark the provider's row.
        Ref<Bone> bone = Bone::create(row->name, row->imageName, row->fixed, row->startPoint, row->targetPoint);
        bone->sprite = Sprite::create(bone->getInGameImageName());
        bone->sprite->setPosition(handPoint(bone->startPoint));
        bone->sprite->setOpacity(0);
        handXray->addChild(bone->sprite, boneZOrder);
        bone->sprite->runAction(FadeIn::create(fadeSeconds));
        bones.push_back(bone);
    }
    bonesLeft = static_cast<int>(bones.size());
}

void BoneScene::endScene() { updatePatientState(true); }

// Turns a fraction of the hand picture into a point on it: (0.5, 0.25) on a hand of 400 x 600
// gives (200, 150).
engine::Vec2 BoneScene::handPoint(engine::Vec2 fraction) const
{
    engine::Size size = handXray->contentSize();
    return {fraction.x * size.width, fraction.y * size.height};
}

engine::Vec2 BoneScene::touchInHand(const engine::TouchSet& touches) const
{
    return handXray->convertToNodeSpace(touches.front()->location);
}

void BoneScene::touchesBegan(const engine::TouchSet& touches)
{
    if (touches.empty() || !handXray) return;
    engine::Vec2 point = touchInHand(touches);
    for (std::size_t i = 0; i < bones.size(); ++i) {
        Bone& bone = *bones[i];
        // Fixed bones are passed over, so they cannot be dragged away or counted twice in
        // bonesLeft.
        if (bone.fixed || !bone.sprite->boundingBox().containsPoint(point)) continue;
        // A bone caught on its way back stays under the finger instead of flying on.
        bone.sprite->stopActionByTag(flyBackTag);
        selectedBone = static_cast<int>(i);
        dragging = true;
        return;
    }
}

void BoneScene::touchesMoved(const engine::TouchSet& touches)
{
    if (!dragging || touches.empty()) return;
    Bone& bone = *bones[selectedBone];
    bone.sprite->setPosition(touchInHand(touches));
    engine::Vec2 target = handPoint(bone.targetPoint);
    // A bone snaps in once its box covers the target, so its size sets the tolerance: a bone of 60
    // x 100 may be up to 30 off sideways and 50 up or down.
    if (!bone.sprite->boundingBox().containsPoint(target)) return;

    // Ends the drag while the finger is still down, so touchesEnded does not send the fixed bone
    // back to its start.
    dragging = false;
    bone.fixed = true;
    SoundManager::sharedSoundManager().playBoneFixed();
    bone.sprite->runAction(engine::MoveTo::create(snapSeconds, target));
    if (--bonesLeft == 0) endScene();
}

void BoneScene::touchesEnded(const engine::TouchSet& touches)
{
    if (!dragging) return;
    Bone& bone = *bones[selectedBone];
    engine::Ref<engine::Action> flyBack = engine::MoveTo::create(flyBackSeconds, handPoint(bone.startPoint));
    // The tag lets touchesBegan stop this flight alone and leave other actions, such as the
    // fade-in, running.
    flyBack->setTag(flyBackTag);
    bone.sprite->runAction(flyBack);
    dragging = false;
}
