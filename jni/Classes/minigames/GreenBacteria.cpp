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
    Ref<Spawn> swell = Spawn::create(ScaleBy::create(1.0f, 1.1f), TintBy::create(1.0f, 0, 200, 0));
    body->runAction(RepeatForever::create(Sequence::create(swell, swell->reverse())));
    addAtCentre(*container, body);
    container->setPosition(position);
}

void GreenBacteria::playDeathAnimation()
{
    if (!beginDeath()) return;
    body->removeFromParent();
    body = engine::Sprite::create("Minigames/TummyClean/Bacterias/Green/3.png");
    addAtCentre(*container, body);
    runDeathMotion(*container, 5, [self = engine::Ref<GreenBacteria>(this)] { self->playBlast(); });
}

void GreenBacteria::playBlast()
{
    body->removeFromParent();
    burst(*container, "Particles/greenBlast.plist");
}
