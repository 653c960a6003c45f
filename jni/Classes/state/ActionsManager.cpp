/*
 * Builds endless animations by wrapping a timed sequence in a repeat-forever action.
 */
#include "ActionsManager.h"

#include "engine/Actions.h"

engine::Ref<engine::Action> ActionsManager::getRepeatingScaleAction(float d, float s2, float s1)
{
    using namespace engine;
    return RepeatForever::create(Sequence::create({ScaleTo::create(d, s1), ScaleTo::create(d, s2)}));
}

engine::Ref<engine::Action> ActionsManager::getRepeatingRotateAction(float d, float a)
{
    using namespace engine;
    // The turns sum to zero: with a = 10 the offset goes 10, 0, -10, 0, so repeats do not drift.
    return RepeatForever::create(Sequence::create(
        {RotateBy::create(d, a), RotateBy::create(d, -a), RotateBy::create(d, -a), RotateBy::create(d, a)}));
}
