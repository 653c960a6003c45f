/*
 * Shows a germ with a stream of sleep particles and gives it a second picture for its death. Idle,
 * death and blast share body and extra, so playIdleAnimation has to come first: the other two
 * remove what it made.
 */
#include "SleepyBacteria.h"

namespace {
constexpr const char* sleepParticles = "Particles/sleepParticle.plist";
}

engine::Ref<SleepyBacteria> SleepyBacteria::create(engine::Vec2 position)
{
    return engine::makeInitialised<SleepyBacteria>(position);
}

bool SleepyBacteria::init(engine::Vec2 position)
{
    if (!Bacteria::init(position)) return false;
    container = makeContainer({150, 120});
    return true;
}

void SleepyBacteria::playIdleAnimation()
{
    body = engine::Sprite::create("Minigames/TummyClean/Bacterias/Sleepy/1.png");
    extra = engine::ParticleSystem::create(sleepParticles);
    engine::Size size = container->contentSize();
    // In a container 150 by 120 the particles start at (75, 84), somewhat above the centre where
    // the body sits.
    extra->setPosition(size.width * 0.5f, size.height * 0.7f);
    addAtCentre(body);
    // Added after the body, so the particles are drawn in front of it.
    container->addChild(extra);
    container->setPosition(position);
}

// The dead one's bubbles rise from the container's corner, not from its mouth.
void SleepyBacteria::playDeathAnimation()
{
    if (!beginDeath()) return;
    extra->removeFromParent();
    replaceBody("Minigames/TummyClean/Bacterias/Sleepy/2.png");
    extra = engine::ParticleSystem::create(sleepParticles);
    extra->setPosition(0, 0);
    container->addChild(extra);
    runDeathMotion(8);
}

void SleepyBacteria::playBlast()
{
    body->removeFromParent();
    extra->removeFromParent();
    burst("Particles/beigeBlast.plist");
}
