/*
 * Gives the germ its pulsing idle look, its death picture and its burst, on top of the shared
 * steps of Bacteria.
 */
#include "GreenBacteria.h"

#include "engine/Actions.h"

engine::Ref<GreenBacteria> GreenBacteria::create(engine::Vec2 position)
{
    return engine::makeInitialised<GreenBacteria>(position);
}

bool GreenBacteria::init(engine::Vec2 position)
{
    if (!Bacteria::init(position)) return false;
    container = makeContainer({100, 100});
    return true;
}

void GreenBacteria::playIdleAnimation()
{
    using namespace engine;
    body = Sprite::create("Minigames/TummyClean/Bacterias/Green/1.png");
    // Grows by a tenth and shifts the tint for 1 s, then runs the reverse for 1 s, so a pulse
    // takes 2 s and ends at the starting size.
    Ref<Spawn> swell = Spawn::create(ScaleBy::create(1.0f, 1.1f), TintBy::create(1.0f, 0, 200, 0));
    body->runAction(RepeatForever::create(Sequence::create(swell, swell->reverse())));
    addAtCentre(body);
    container->setPosition(position);
}

void GreenBacteria::playDeathAnimation()
{
    // Nothing is replaced or moved when beginDeath returns false.
    if (!beginDeath()) return;
    replaceBody("Minigames/TummyClean/Bacterias/Green/3.png");
    runDeathMotion(5);
}

void GreenBacteria::playBlast()
{
    body->removeFromParent();
    burst("Particles/greenBlast.plist");
}
