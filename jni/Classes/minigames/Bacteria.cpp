/*
 * Provides the steps from which the kinds of germ are built. A kind makes its container in init
 * and fills it with addAtCentre; its death passes through beginDeath, replaceBody and
 * runDeathMotion, which calls playBlast, where burst finishes it. The helpers that add pictures or
 * move the germ need the container to exist.
 */
#include "Bacteria.h"

#include "engine/Actions.h"
#include "engine/ParticleSystem.h"
#include "state/GameManager.h"
#include "state/SoundManager.h"

namespace {
constexpr int shakeRepeats = 20;
constexpr float shakeStepSeconds = 0.05f;
constexpr float shrinkSeconds = 2.0f;
}  // namespace

engine::Ref<Bacteria> Bacteria::create(engine::Vec2 position) { return engine::makeInitialised<Bacteria>(position); }

bool Bacteria::init(engine::Vec2 position)
{
    this->position = position;
    alive = true;
    return true;
}

engine::Rect Bacteria::returnCollisionRect() { return container ? container->boundingBox() : engine::Rect(); }

engine::Ref<engine::LayerColor> Bacteria::makeContainer(engine::Size size)
{
    engine::Ref<engine::LayerColor> container =
        engine::LayerColor::create({100, 100, 100, 0}, {GameManager::getWidthAdjustedPoint(size.width),
                                                        GameManager::getHeightAdjustedPoint(size.height)});
    // Anchored at its centre, the box is placed by its middle and shrinks towards it.
    container->setIgnoreAnchorPointForPosition(false);
    container->setAnchorPoint({0.5f, 0.5f});
    return container;
}

void Bacteria::addAtCentre(const engine::Ref<engine::Node>& node)
{
    engine::Size size = container->contentSize();
    node->setPosition(size.width * 0.5f, size.height * 0.5f);
    container->addChild(node);
}

void Bacteria::replaceBody(const std::string& picture)
{
    if (body) body->removeFromParent();
    body = engine::Sprite::create(picture);
    addAtCentre(body);
}

bool Bacteria::beginDeath()
{
    // The flag lets the death start only once, so repeated hits neither scream again nor start a
    // second motion.
    if (!alive) return false;
    alive = false;
    SoundManager::sharedSoundManager().playScream();
    return true;
}

void Bacteria::runDeathMotion(float shakeDistance)
{
    using namespace engine;
    container->setPosition(position);
    // The two moves cancel out, so the germ ends each shake where it began. 20 shakes of 2 x 0.05
    // s last 2 s, exactly as long as the shrink.
    Ref<FiniteTimeAction> shake = Sequence::create(MoveBy::create(shakeStepSeconds, Vec2(shakeDistance, 0)),
                                                   MoveBy::create(shakeStepSeconds, Vec2(-shakeDistance, 0)));
    // The callback holds a counted reference, so the germ survives until playBlast even if its
    // other owners have let go.
    container->runAction(Sequence::create(JumpBy::create(0.2f, Vec2(0, 0), 10, 1),
                                          Spawn::create(EaseElasticIn::create(ScaleTo::create(shrinkSeconds, 0), 2.0f),
                                                        Repeat::create(shake, shakeRepeats)),
                                          CallFunc::create([self = Ref<Bacteria>(this)] { self->playBlast(); })));
}

void Bacteria::burst(const std::string& particles)
{
    SoundManager::sharedSoundManager().playPoof();
    // The shrink left the container at scale 0, which would make the particles inside it invisible
    // too.
    container->setScale(1.0f);
    addAtCentre(engine::ParticleSystem::create(particles));
}
