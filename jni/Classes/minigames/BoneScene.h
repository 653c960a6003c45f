#pragma once

#include <vector>

#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "floors/BaseScene.h"
#include "state/Bone.h"

/// The bone-fixing mini-game: a jigsaw on an x-ray. The seven bones of a hand lie scattered on
/// its x-ray; a bone dragged until it covers its place snaps there, a bone let go elsewhere
/// flies back to where it lay. The seventh snap cures the patient; the exit button loses.
class BoneScene : public BaseScene {
public:
    /// A new screen holding one new BoneScene.
    static engine::Ref<engine::Scene> scene();
    static engine::Ref<BoneScene> create();

    /// Background, the patient's x-ray sliding in, then (after 1 s) the hand and its bones.
    bool init() override;
    /// The patient's x-ray and the still invisible hand x-ray.
    void setContents();
    /// Fades the hand in, adds the exit button and lays the bones out at their start points.
    void addBones();
    /// The seventh bone is in place: the treatment succeeded.
    void endScene();

    /// Picks up the first unfixed bone under the finger.
    void touchesBegan(const engine::TouchSet& touches) override;
    /// Moves the bone held with the finger; it snaps once its box covers its place.
    void touchesMoved(const engine::TouchSet& touches) override;
    /// A bone let go short of its place flies back to its start point.
    void touchesEnded(const engine::TouchSet& touches) override;

    static constexpr float slideSeconds = 1.0f;
    static constexpr float fadeSeconds = 1.0f;
    static constexpr float snapSeconds = 0.5f;
    static constexpr float flyBackSeconds = 0.5f;
    static constexpr int patientXrayZOrder = 11;
    static constexpr int handXrayZOrder = 12;
    static constexpr int boneZOrder = 15;
    /// Tag of a bone's flight back to its start, stopped when the bone is picked up again.
    static constexpr int flyBackTag = 71;

    /// The patient's own x-ray, sliding in from the left.
    engine::Ref<engine::Sprite> patientXray;
    /// The hand x-ray; the bones are its children and touches are taken in its coordinates.
    engine::Ref<engine::Sprite> handXray;
    std::vector<engine::Ref<Bone>> bones;
    /// True while a finger holds a bone.
    bool dragging = false;
    /// Index in `bones` of the bone held.
    int selectedBone = 0;
    /// Bones not yet fixed; 7 once the bones are laid out.
    int bonesLeft = 0;

private:
    engine::Vec2 handPoint(engine::Vec2 fraction) const;
    engine::Vec2 touchInHand(const engine::TouchSet& touches) const;
};
