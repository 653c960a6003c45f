#pragma once

#include <memory>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "floors/BaseScene.h"
#include "state/Maze.h"

// The physics world stays inside PillMazeScene.cpp; only these names are seen here.
class b2World;
class b2Body;

/// The pill maze: the player steers a pill with a finger through walls that a rigid-body world
/// keeps solid and bursts the six bacteria in the maze. Success once the last one is gone; the
/// exit button is the only way to lose.
class PillMazeScene : public BaseScene {
public:
    /// A new scene holding one new PillMazeScene.
    static engine::Ref<engine::Scene> scene();
    static engine::Ref<PillMazeScene> create();
    ~PillMazeScene() override;

    bool init() override;
    /// The maze picture, the world with its walls and the pill.
    void setMaze();
    /// Six bacteria on six different spots of the ten.
    void setBacterias();
    /// Steps the world by `dt`, moves the sprites to their bodies and bursts a bacterium under
    /// the pill; reports success on the frame after the last burst.
    void update(float dt) override;

    void touchesBegan(const engine::TouchSet& touches) override;
    void touchesMoved(const engine::TouchSet& touches) override;
    void touchesEnded(const engine::TouchSet& touches) override;

    /// The pill body's velocity in points per second.
    engine::Vec2 pillVelocity() const;
    /// The pill body's radius in points.
    float pillRadius() const;

    /// Points per metre of the physics world.
    static constexpr float pointsPerMetre = 32.0f;
    static constexpr int bacteriaCount = 6;

    /// The background picture's own size; `backgroundSize` is the window size here.
    engine::Size backgroundPictureSize;
    /// The maze picture's size.
    engine::Size mazeSize;
    /// Pill position minus touch at the last touch began.
    engine::Vec2 gripOffset;
    std::unique_ptr<b2World> world;
    b2Body* pillBody = nullptr;  // owned by the world
    b2Body* wallBody = nullptr;  // owned by the world
    engine::Ref<engine::Sprite> mazePicture;
    engine::Ref<engine::Sprite> pill;
    /// The bacteria not yet burst, in the order they were placed.
    std::vector<engine::Ref<engine::Sprite>> bacteria;
    /// The maze being played; the game manager owns it.
    Maze* maze = nullptr;
};
