/*
 * Shows a germ whose body rocks beneath a still second picture, and builds its death from the
 * shared steps of Bacteria, whose motion calls playBlast at the end.
 */
#include "BlueBacteria.h"

#include "engine/Actions.h"
#include "state/SoundManager.h"

engine::Ref<BlueBacteria> BlueBacteria::create(engine::Vec2 position)
{
    return engine::makeInitialised<BlueBacteria>(position);
}

bool BlueBacteria::init(engine::Vec2 position)
{
    if (!Bacteria::init(position)) return false;
    container = makeContainer({100, 100});
    return true;
}

void BlueBacteria::playIdleAnimation()
{
    using namespace engine;
    body = Sprite::create("Minigames/TummyClean/Bacterias/Blue/1.png");
    extra = Sprite::create("Minigames/TummyClean/Bacterias/Blue/2.png");
    // Turns of 15, -30 and 15 degrees add up to zero, so the body does not drift round as the
    // one-second cycle repeats.
    body->runAction(RepeatForever::create(
        Sequence::create(RotateBy::create(0.25f, 15), RotateBy::create(0.5f, -30), RotateBy::create(0.25f, 15))));
    SoundManager::sharedSoundManager().playLaugh();
    addAtCentre(body);
    addAtCentre(extra);
    container->setPosition(position);
}

void BlueBacteria::playDeathAnimation()
{
    // Past this line only once, so the second picture, made in playIdleAnimation, is removed a
    // single time.
    if (!beginDeath()) return;
    extra->removeFromParent();
    replaceBody("Minigames/TummyClean/Bacterias/Blue/3.png");
    runDeathMotion(5);
}

// The blue one's dead body is hidden, not removed, when it bursts.
void BlueBacteria::playBlast()
{
    body->setVisible(false);
    burst("Particles/blueBlast.plist");
}
