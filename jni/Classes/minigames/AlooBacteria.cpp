/*
 * Shows a germ as two stacked pictures in one container, the upper one pulsing, and builds its
 * death from the shared steps of Bacteria, whose motion calls playBlast at the end.
 */
#include "AlooBacteria.h"

#include "engine/Actions.h"

engine::Ref<AlooBacteria> AlooBacteria::create(engine::Vec2 position)
{
    return engine::makeInitialised<AlooBacteria>(position);
}

bool AlooBacteria::init(engine::Vec2 position)
{
    if (!Bacteria::init(position)) return false;
    container = makeContainer({100, 100});
    return true;
}

void AlooBacteria::playIdleAnimation()
{
    using namespace engine;
    body = Sprite::create("Minigames/TummyClean/Bacterias/Aloo/1.png");
    extra = Sprite::create("Minigames/TummyClean/Bacterias/Aloo/2.png");
    extra->setRotation(-90);
    // Swings between 0.8 and 1.1 of full size, one second for a full cycle.
    extra->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(0.5f, 0.8f), ScaleTo::create(0.5f, 1.1f))));
    addAtCentre(body);
    addAtCentre(extra);
    container->setPosition(position);
}

// Expects playIdleAnimation to have run, as that creates the coat removed here. A second call
// stops at beginDeath.
void AlooBacteria::playDeathAnimation()
{
    if (!beginDeath()) return;
    extra->removeFromParent();
    replaceBody("Minigames/TummyClean/Bacterias/Aloo/3.png");
    runDeathMotion(5);
}

void AlooBacteria::playBlast()
{
    body->removeFromParent();
    burst("Particles/brownBlast.plist");
}
