/*
 * Ties a physics world without gravity to the sprites on screen. Touches set only the pill body's
 * velocity; update steps the world, which holds the pill back at the walls, then copies body
 * positions to sprites and tests the pill against the bacteria. Sprites are placed in points and
 * bodies in metres, so values crossing between them go through toMetres or toPoints. setMaze has
 * to run before the first update, which uses the world and the pill without checking them.
 */
#include "PillMazeScene.h"

#include <box2d/box2d.h>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "state/ActionsManager.h"
#include "state/GameManager.h"
#include "state/SoundManager.h"

namespace {
constexpr float radiansToDegrees = 57.29578f;
constexpr int velocityIterations = 10;
constexpr int positionIterations = 10;
// At a content scale of 1 this is 12.8 points; setMaze divides it by the scale factor, so at 2 it
// is 6.4.
constexpr float pillRadiusMetres = 0.4f;
constexpr uint8_t mazeOpacity = 60;

// Where bacteria may sit, as fractions of the background picture's size; the same for every maze.
constexpr engine::Vec2 bacteriaSpots[] = {
    {0.4512f, 0.3042f}, {0.2000f, 0.6187f}, {0.5632f, 0.7500f}, {0.4460f, 0.7000f}, {0.7038f, 0.4200f},
    {0.4303f, 0.5005f}, {0.2000f, 0.5200f}, {0.7676f, 0.7065f}, {0.4876f, 0.6909f}, {0.5762f, 0.5728f}};

b2Vec2 toMetres(engine::Vec2 points)
{
    return {points.x / PillMazeScene::pointsPerMetre, points.y / PillMazeScene::pointsPerMetre};
}

engine::Vec2 toPoints(b2Vec2 metres)
{
    return {metres.x * PillMazeScene::pointsPerMetre, metres.y * PillMazeScene::pointsPerMetre};
}

// Only the first touch of a set steers; an empty set gives null, which the callers test for.
const engine::Touch* firstTouch(const engine::TouchSet& touches) { return touches.empty() ? nullptr : touches.front(); }
}  // namespace

engine::Ref<engine::Scene> PillMazeScene::scene() { return sceneWith(create()); }

engine::Ref<PillMazeScene> PillMazeScene::create() { return engine::makeInitialised<PillMazeScene>(); }

// The world owns the bodies; dropping it frees them.
PillMazeScene::~PillMazeScene() = default;

bool PillMazeScene::init()
{
    if (!BaseScene::init()) return false;
    setBackground("Minigames/PillMaze/background.png");

    // "maze_1" (index 0) is never played: its outer wall has openings.
    GameManager& game = GameManager::sharedGameManager();
    // The lowest random bit is 0 or 1, so the index is 1 or 2.
    std::size_t index = (engine::random32() & 1u) + 1u;
    // Checks the index actually drawn: with only two mazes, a draw of 1 still plays and a draw of
    // 2 makes init fail.
    if (index >= game.mazes.size()) {
        engine::log("Pill maze: the maze table has %zu mazes, not the three this game picks from", game.mazes.size());
        return false;
    }
    maze = game.mazes[index].get();

    setTouchEnabled(true);
    // The picture's size is saved before the next line replaces it with the window's. The bacteria
    // are placed by the picture's size, the maze and the pill by the window's, so swapping these
    // lines would move the bacteria.
    backgroundPictureSize = backgroundSize;
    backgroundSize = engine::Director::instance().winSize();

    bacteria.clear();
    setMaze();
    setBacterias();

    addExitButton();
    if (exitButton) exitButton->setPosition(backgroundSize.width * 0.23f, backgroundSize.height * 0.98f);
    // Scheduled last, once the world, the pill and the bacteria exist; with an empty bacteria list
    // the first update would report success.
    scheduleUpdate();
    return true;
}

void PillMazeScene::setMaze()
{
    using namespace engine;
    const float w = backgroundSize.width, h = backgroundSize.height;

    mazePicture = Sprite::create(maze->getInGameImageName());
    mazePicture->setPosition(w * 0.5f, h * 0.5f);
    mazePicture->setOpacity(mazeOpacity);
    addChild(mazePicture);
    mazeSize = mazePicture->contentSize();

    // With zero gravity, the pill moves only through the velocity that touches give it and its
    // contact with the walls.
    world = std::make_unique<b2World>(b2Vec2(0, 0));
    world->SetAllowSleeping(true);
    world->SetAutoClearForces(false);
    world->SetContinuousPhysics(true);

    b2BodyDef wallDef;
    wallDef.type = b2_staticBody;
    // The wall body sits at the centre of the maze picture, and its edges are relative to it. Edge
    // points are therefore fractions measured from the centre: an x of -0.5 lies on the picture's
    // left edge.
    wallDef.position = toMetres({w * 0.5f, h * 0.5f});
    wallBody = world->CreateBody(&wallDef);
    for (const Ref<Edge>& edge : maze->edges) {
        b2EdgeShape shape;
        shape.SetTwoSided(toMetres({mazeSize.width * edge->startPoint.x, mazeSize.height * edge->startPoint.y}),
                          toMetres({mazeSize.width * edge->endPoint.x, mazeSize.height * edge->endPoint.y}));
        wallBody->CreateFixture(&shape, 0.0f);
    }

    // The two lowest random bits give 0 to 3, and adding 1 picks one of the files 1 to 4.
    pill = Sprite::create("Minigames/PillMaze/Pills/" + std::to_string((random32() & 3u) + 1u) + ".png");
    pill->setPosition(w * 0.3f, h * 0.8f);
    addChild(pill);

    b2BodyDef pillDef;
    pillDef.type = b2_dynamicBody;
    pillDef.position = toMetres(pill->position());
    // The world lets resting bodies sleep; the pill is exempt, so it stays in the simulation while
    // no finger moves it.
    pillDef.allowSleep = false;
    pillDef.awake = true;
    pillDef.fixedRotation = false;
    pillDef.bullet = false;
    pillDef.enabled = true;
    pillDef.gravityScale = 1.0f;
    // The body holds a plain pointer to the sprite and does not keep it alive; the `pill` member
    // does. The wall body sets no pointer, and update uses that to skip it.
    pillDef.userData.pointer = reinterpret_cast<uintptr_t>(pill.get());
    pillBody = world->CreateBody(&pillDef);

    b2CircleShape circle;
    circle.m_radius = pillRadiusMetres / Director::instance().contentScaleFactor();
    circle.m_p.SetZero();
    b2FixtureDef fixture;
    // The shape is a local variable, which is enough because CreateFixture makes its own copy.
    fixture.shape = &circle;
    fixture.density = 1.0f;
    fixture.friction = 20.0f;
    fixture.restitution = 0.0f;
    fixture.isSensor = false;
    fixture.filter.categoryBits = 1;
    fixture.filter.maskBits = 0xffff;
    fixture.filter.groupIndex = 0;
    pillBody->CreateFixture(&fixture);
}

void PillMazeScene::setBacterias()
{
    using namespace engine;
    // A local copy to draw from: each spot used is erased below, so no two bacteria share one, and
    // the loop also ends if the spots run out.
    std::vector<Vec2> spots(std::begin(bacteriaSpots), std::end(bacteriaSpots));
    for (int i = 0; i < bacteriaCount && !spots.empty(); ++i) {
        std::size_t index = random32() % spots.size();
        Vec2 spot = spots[index];
        Ref<Sprite> germ = Sprite::create("Minigames/PillMaze/Bacteria_Full.png");
        germ->setPosition(backgroundPictureSize.width * spot.x, backgroundPictureSize.height * spot.y);
        germ->runAction(ActionsManager::getRepeatingScaleAction(random01(), 0.8f, 1.0f));
        addChild(germ);
        bacteria.push_back(germ);
        spots.erase(spots.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

void PillMazeScene::update(float dt)
{
    using namespace engine;
    world->Step(dt, velocityIterations, positionIterations);
    for (b2Body* body = world->GetBodyList(); body; body = body->GetNext()) {
        auto* sprite = reinterpret_cast<Sprite*>(body->GetUserData().pointer);
        if (!sprite) continue;
        sprite->setPosition(toPoints(body->GetPosition()));
        // Box2D angles are radians counted anticlockwise, while sprites turn clockwise in degrees,
        // hence the sign: a quarter turn of the body, about 1.57, becomes -90.
        sprite->setRotation(-(body->GetAngle() * radiansToDegrees));
    }

    // Tested before the burst check, so the last burst gets a frame of its own. Updates are
    // stopped first so that success is reported once.
    if (bacteria.empty()) {
        unscheduleUpdate();
        updatePatientState(true);
        return;
    }

    Rect pillBox = pill->boundingBox();
    for (auto it = bacteria.begin(); it != bacteria.end(); ++it) {
        // This reference keeps the germ alive after it leaves both its parent and the list.
        Ref<Sprite> germ = *it;
        // The test takes one corner of the germ's box, its origin, and asks whether it lies inside
        // the pill's box; an overlap that misses this corner does not count.
        if (!pillBox.containsPoint(germ->boundingBox().origin)) continue;
        Ref<ParticleSystem> blast = ParticleSystem::create("Particles/greenBlast.plist");
        blast->setPosition(germ->position());
        blast->setAutoRemoveOnFinish(true);
        addChild(blast);
        SoundManager::sharedSoundManager().playPoof();
        germ->removeFromParent(true);
        bacteria.erase(it);
        // erase has made `it` invalid, so the loop must end here. At most one bacterium bursts per
        // frame; a second one under the pill waits for the next.
        break;
    }
}

void PillMazeScene::touchesBegan(const engine::TouchSet& touches)
{
    const engine::Touch* touch = firstTouch(touches);
    if (!touch || !pill) return;
    // Keeps the pill from jumping under the finger. With the pill at (100, 200) and a touch at
    // (90, 180) the offset is (10, 20), so a later touch at (150, 180) aims for (160, 200).
    gripOffset = pill->position() - convertToNodeSpace(touch->location);
}

void PillMazeScene::touchesMoved(const engine::TouchSet& touches)
{
    const engine::Touch* touch = firstTouch(touches);
    if (!touch || !pillBody) return;
    // The pill gets a velocity and not a new position, so the walls can still stop it. The speed
    // grows with the distance left: a target 1 m right and 1 m up gives 2 m/s across and 3 m/s up.
    // It is worked out again only when the finger moves.
    b2Vec2 target = toMetres(convertToNodeSpace(touch->location) + gripOffset);
    b2Vec2 p = pillBody->GetPosition();
    // Steeper upwards than across, as the game has always steered.
    pillBody->SetLinearVelocity(b2Vec2(2.0f * (target.x - p.x), 3.0f * (target.y - p.y)));
}

// The pill keeps its last velocity when the finger lifts.
void PillMazeScene::touchesEnded(const engine::TouchSet& touches) {}

engine::Vec2 PillMazeScene::pillVelocity() const
{
    return pillBody ? toPoints(pillBody->GetLinearVelocity()) : engine::Vec2();
}

float PillMazeScene::pillRadius() const
{
    // The circle is the pill body's only fixture, so the first in the list is the right one.
    // Before setMaze has made the body the answer is 0.
    return pillBody ? pillBody->GetFixtureList()->GetShape()->m_radius * pointsPerMetre : 0.0f;
}
