/*
 * Assembles the nurse from a body and two leg sprites and starts or ends her walk. The legs are
 * children of the body, so moving the body carries them along, and the walk itself is just their
 * rotation.
 */
#include "NurseFigure.h"

#include "engine/Actions.h"

namespace {

engine::Ref<engine::Action> legSwing(float firstDegrees)
{
    using namespace engine;
    // From straight, a leg turns 7° in 0.3 s, then 14° to the other side in 0.5 s; later rounds
    // swing the full 14° both ways, 0.8 s a round.
    return RepeatForever::create(Sequence::create(RotateTo::create(NurseFigure::legForwardSeconds, firstDegrees),
                                                  RotateTo::create(NurseFigure::legBackSeconds, -firstDegrees)));
}

engine::Ref<engine::Sprite> addLeg(engine::Sprite& body, const char* picture, float hipX)
{
    engine::Size size = body.contentSize();
    engine::Ref<engine::Sprite> leg = engine::Sprite::create(picture);
    // The top centre is the pivot, so the leg swings from the hip.
    leg->setAnchorPoint({0.5f, 1.0f});
    leg->setPosition(hipX * size.width, 0.1f * size.height);
    body.addChild(leg, -1);
    return leg;
}

}  // namespace

engine::Ref<engine::Sprite> NurseFigure::create(engine::Ref<engine::Sprite>& frontLeg,
                                                engine::Ref<engine::Sprite>& backLeg)
{
    engine::Ref<engine::Sprite> body = engine::Sprite::create("Nurse/body.png");
    frontLeg = addLeg(*body, "Nurse/front_leg.png", 0.3f);
    backLeg = addLeg(*body, "Nurse/back_leg.png", 0.45f);
    return body;
}

void NurseFigure::swingLegs(engine::Node& frontLeg, engine::Node& backLeg)
{
    // Opposite first angles keep the legs out of step.
    frontLeg.runAction(legSwing(legSwingDegrees));
    backLeg.runAction(legSwing(-legSwingDegrees));
}

void NurseFigure::standStill(engine::Node& body, engine::Node& frontLeg, engine::Node& backLeg)
{
    body.stopAllActions();
    frontLeg.stopAllActions();
    backLeg.stopAllActions();
    // Stopping the actions leaves a leg at whatever angle it had reached, so it is straightened by
    // hand.
    frontLeg.setRotation(0);
    backLeg.setRotation(0);
}
