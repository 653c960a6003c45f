/*
 * Builds a germ from two layers in one container, an aura and a body, and swaps or removes them as
 * it idles, dies or bursts. The base class supplies the container, the body and the shared death
 * steps.
 */
#include "RedBacteria.h"

namespace {
constexpr const char* bodyPicture = "Minigames/TummyClean/Bacterias/Red/1.png";
constexpr const char* auraParticles = "Particles/redBacteriaAura.plist";
}  // namespace

engine::Ref<RedBacteria> RedBacteria::create(engine::Vec2 position)
{
    return engine::makeInitialised<RedBacteria>(position);
}

bool RedBacteria::init(engine::Vec2 position)
{
    if (!Bacteria::init(position)) return false;
    container = makeContainer({100, 100});
    return true;
}

// The aura goes in first so that it glows behind the body.
void RedBacteria::playIdleAnimation()
{
    extra = engine::ParticleSystem::create(auraParticles);
    body = engine::Sprite::create(bodyPicture);
    addAtCentre(extra);
    addAtCentre(body);
    container->setPosition(position);
}

void RedBacteria::playDeathAnimation()
{
    // When beginDeath refuses, the idle picture stays untouched.
    if (!beginDeath()) return;
    body->removeFromParent();
    extra->removeFromParent();
    // A new aura is added before the body is replaced, the same order as in the idle state.
    extra = engine::ParticleSystem::create(auraParticles);
    addAtCentre(extra);
    replaceBody(bodyPicture);
    runDeathMotion(5);
}

void RedBacteria::playBlast()
{
    body->removeFromParent();
    extra->removeFromParent();
    burst("Particles/redBlast.plist");
}
