#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "MiniGameFixture.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "floors/EndGameScene.h"
#include "minigames/PillMazeScene.h"

namespace {

using engine::Vec2;

struct Wall {
    Vec2 a, b;
};

double cross(Vec2 o, Vec2 p, Vec2 q)
{
    return double(p.x - o.x) * double(q.y - o.y) - double(p.y - o.y) * double(q.x - o.x);
}

// True when the step p -> q of the pill's centre goes from one side of the wall to the other.
bool crosses(Vec2 p, Vec2 q, const Wall& w)
{
    double d1 = cross(w.a, w.b, p), d2 = cross(w.a, w.b, q);
    double d3 = cross(p, q, w.a), d4 = cross(p, q, w.b);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

float distanceToWall(Vec2 p, const Wall& w)
{
    Vec2 ab = w.b - w.a, ap = p - w.a;
    float length2 = ab.x * ab.x + ab.y * ab.y;
    float t = length2 > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / length2, 0.0f, 1.0f) : 0.0f;
    Vec2 d = p - (w.a + ab * t);
    return std::sqrt(d.x * d.x + d.y * d.y);
}

// The mazes are drawn on a grid of ten columns and ten rows; these are the middles of its cells,
// in the maze table's units (1/1764 of the picture's width, 1/1202 of its height).
constexpr float cellMiddlesX[] = {-790, -615, -440, -262, -88, 88, 262, 438, 612, 790};
constexpr float cellMiddlesY[] = {-533, -416, -298, -180, -60, 60, 178, 297, 417, 533};

}  // namespace

class PillMazeSceneTest : public MiniGameFixture {
protected:
    /// Runs a new pill maze on the first seed from `seed` on that plays `mazeName` ("" for any).
    PillMazeScene* start(const std::string& mazeName = "", uint64_t seed = 1)
    {
        for (;; ++seed) {
            director().reset();
            engine::seedRandom(seed);
            engine::Ref<PillMazeScene> made = PillMazeScene::create();
            if (!made) return nullptr;
            if (!mazeName.empty() && made->maze->imageName != mazeName) continue;
            game().patients[0]->state = PatientState::InTreatment;
            run(BaseScene::sceneWith(made));
            return made.get();
        }
    }

    /// The maze's walls in window points, as the world holds them.
    static std::vector<Wall> walls(const PillMazeScene& maze)
    {
        std::vector<Wall> out;
        for (b2Fixture* f = maze.wallBody->GetFixtureList(); f; f = f->GetNext()) {
            auto* edge = static_cast<b2EdgeShape*>(f->GetShape());
            b2Vec2 a = maze.wallBody->GetWorldPoint(edge->m_vertex1), b = maze.wallBody->GetWorldPoint(edge->m_vertex2);
            out.push_back({{a.x * 32, a.y * 32}, {b.x * 32, b.y * 32}});
        }
        // The world lists the newest fixture first.
        std::reverse(out.begin(), out.end());
        return out;
    }

    /// Puts the pill at rest at `point` (window points) and lets one frame pass.
    void placePill(PillMazeScene& maze, Vec2 point)
    {
        maze.pillBody->SetTransform(b2Vec2(point.x / 32, point.y / 32), 0);
        maze.pillBody->SetLinearVelocity(b2Vec2(0, 0));
        maze.pillBody->SetAngularVelocity(0);
        frame();
    }

    /// Moves every bacterium far away, so that none bursts while the pill roams.
    static void hideBacteria(PillMazeScene& maze)
    {
        for (auto& germ : maze.bacteria) germ->setPosition(-5000, -5000);
    }

    /// One step of the maze's own frame work (the world and the sprites, without drawing);
    /// fails the test when the pill's centre stepped across a wall.
    void frameWatchingWalls(PillMazeScene& maze, const std::vector<Wall>& mazeWalls, const std::string& what)
    {
        Vec2 before = maze.pill->position();
        maze.update(1.0f / 60);
        Vec2 after = maze.pill->position();
        for (const Wall& w : mazeWalls) {
            ASSERT_FALSE(crosses(before, after, w)) << what << ": the pill went from (" << before.x << ", " << before.y
                                                    << ") to (" << after.x << ", " << after.y << ") through the wall ("
                                                    << w.a.x << ", " << w.a.y << ")-(" << w.b.x << ", " << w.b.y << ")";
            ASSERT_GT(distanceToWall(after, w), maze.pillRadius() - 2.0f)
                << what << ": the pill at (" << after.x << ", " << after.y << ") sinks into a wall";
        }
    }
};

TEST_F(PillMazeSceneTest, BuildsTheWorldFromTheMazeTableExactlyOverThePicture)
{
    PillMazeScene* maze = start();
    ASSERT_TRUE(maze);
    EXPECT_EQ(maze->world->GetGravity(), b2Vec2(0, 0));
    EXPECT_TRUE(maze->world->GetAllowSleeping());
    EXPECT_FALSE(maze->world->GetAutoClearForces());
    EXPECT_TRUE(maze->world->GetContinuousPhysics());
    EXPECT_EQ(maze->backgroundSize, director().winSize());
    EXPECT_EQ(maze->mazePicture->opacity(), 60);

    std::vector<Wall> w = walls(*maze);
    ASSERT_EQ(w.size(), maze->maze->edges.size());
    engine::Size win = director().winSize();
    for (std::size_t i = 0; i < w.size(); ++i) {
        const Edge& edge = *maze->maze->edges[i];
        EXPECT_NEAR(w[i].a.x, win.width / 2 + maze->mazeSize.width * edge.startPoint.x, 1e-3);
        EXPECT_NEAR(w[i].a.y, win.height / 2 + maze->mazeSize.height * edge.startPoint.y, 1e-3);
        EXPECT_NEAR(w[i].b.x, win.width / 2 + maze->mazeSize.width * edge.endPoint.x, 1e-3);
        EXPECT_NEAR(w[i].b.y, win.height / 2 + maze->mazeSize.height * edge.endPoint.y, 1e-3);
    }

    b2Fixture* pill = maze->pillBody->GetFixtureList();
    EXPECT_EQ(pill->GetShape()->GetType(), b2Shape::e_circle);
    EXPECT_FLOAT_EQ(pill->GetShape()->m_radius, 0.4f / director().contentScaleFactor());
    EXPECT_FLOAT_EQ(pill->GetDensity(), 1.0f);
    EXPECT_FLOAT_EQ(pill->GetFriction(), 20.0f);
    EXPECT_FLOAT_EQ(pill->GetRestitution(), 0.0f);
    EXPECT_FALSE(maze->pillBody->IsSleepingAllowed());
    EXPECT_FALSE(maze->pillBody->IsBullet());
    EXPECT_EQ(maze->pill->position(), Vec2(win.width * 0.3f, win.height * 0.8f));
}

// Chance decides the maze, the pill's colour and the spots; the first maze never comes, and the
// six bacteria always sit on six different spots of the ten.
TEST_F(PillMazeSceneTest, PlaysTheSecondOrThirdMazeWithSixBacteriaOnDifferentSpots)
{
    std::set<std::string> mazesSeen;
    std::set<std::pair<int, int>> spotsSeen;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        PillMazeScene* maze = start("", seed);
        ASSERT_TRUE(maze);
        mazesSeen.insert(maze->maze->imageName);
        ASSERT_EQ(maze->bacteria.size(), 6u);
        std::set<std::pair<int, int>> spots;
        for (const auto& germ : maze->bacteria) {
            spots.insert({int(std::lround(germ->position().x)), int(std::lround(germ->position().y))});
            EXPECT_EQ(germ->parent(), maze);
        }
        EXPECT_EQ(spots.size(), 6u) << "seed " << seed;
        spotsSeen.insert(spots.begin(), spots.end());
    }
    EXPECT_EQ(mazesSeen, (std::set<std::string>{"maze_2", "maze_3"}));
    EXPECT_EQ(spotsSeen.size(), 10u) << "every one of the ten spots comes up over forty games";
}

// From every cell of both mazes, a finger drags the pill hard in twelve directions: slowly,
// fast, and by jumping across the whole screen in one move. The pill's centre never steps across
// a wall and never sinks into one.
TEST_F(PillMazeSceneTest, ThePillNeverPassesThroughAWallHoweverHardItIsDragged)
{
    struct Gesture {
        const char* name;
        float pointsPerMove;
        int moves;
    };
    const Gesture gestures[] = {{"slow drag", 25, 12}, {"fast drag", 80, 6}, {"jump across the screen", 2000, 1}};
    for (const char* mazeName : {"maze_2", "maze_3"}) {
        PillMazeScene* maze = start(mazeName);
        ASSERT_TRUE(maze);
        hideBacteria(*maze);
        const std::vector<Wall> mazeWalls = walls(*maze);
        engine::Size win = director().winSize();
        for (float ux : cellMiddlesX) {
            for (float uy : cellMiddlesY) {
                Vec2 cell(win.width / 2 + maze->mazeSize.width * ux / 1764,
                          win.height / 2 + maze->mazeSize.height * uy / 1202);
                for (const Gesture& gesture : gestures) {
                    for (int k = 0; k < 12; ++k) {
                        float angle = static_cast<float>(k) * std::numbers::pi_v<float> / 6;
                        Vec2 direction(std::cos(angle), std::sin(angle));
                        placePill(*maze, cell);
                        std::string what = std::string(mazeName) + ", " + gesture.name + " at " +
                                           std::to_string(k * 30) + " degrees from (" + std::to_string(cell.x) + ", " +
                                           std::to_string(cell.y) + ")";
                        Vec2 finger = maze->pill->position();
                        touch(0, finger);
                        for (int m = 0; m < gesture.moves; ++m) {
                            finger = finger + direction * gesture.pointsPerMove;
                            touch(1, finger);
                            frameWatchingWalls(*maze, mazeWalls, what);
                            if (HasFatalFailure()) return;
                        }
                        for (int f = 0; f < 12; ++f) {
                            frameWatchingWalls(*maze, mazeWalls, what);
                            if (HasFatalFailure()) return;
                        }
                        touch(2, finger);
                    }
                }
            }
        }
    }
}

TEST_F(PillMazeSceneTest, ThePillHeadsForTheTouchPlusTheGripAndDriftsOnWhenTheFingerLifts)
{
    PillMazeScene* maze = start("maze_3");
    ASSERT_TRUE(maze);
    hideBacteria(*maze);
    engine::Size win = director().winSize();
    // A cell of the third maze with open space to the right and above.
    Vec2 start(win.width / 2 + maze->mazeSize.width * (-88.0f / 1764),
               win.height / 2 + maze->mazeSize.height * (-416.0f / 1202));
    placePill(*maze, start);

    // The finger goes down 200 points left of and below the pill and moves 30 right and 10 up:
    // the pill heads for a point 30 right and 10 above itself, twice as fast across, three times up.
    Vec2 finger = start - Vec2(200, 200);
    touch(0, finger);
    touch(1, finger + Vec2(30, 10));
    EXPECT_NEAR(maze->pillVelocity().x, 60.0f, 1e-3);
    EXPECT_NEAR(maze->pillVelocity().y, 30.0f, 1e-3);
    touch(2, finger + Vec2(30, 10));

    frame();
    Vec2 velocity = maze->pillVelocity();
    Vec2 at = maze->pill->position();
    advance(0.5);
    EXPECT_NEAR(maze->pillVelocity().x, velocity.x, 1e-3) << "nothing slows a drifting pill";
    EXPECT_NEAR(maze->pillVelocity().y, velocity.y, 1e-3);
    EXPECT_NEAR(maze->pill->position().x, at.x + velocity.x * 0.5f, 0.5f);
    EXPECT_NEAR(maze->pill->position().y, at.y + velocity.y * 0.5f, 0.5f);

    // Until walls stop it: it never leaves the maze.
    advance(20);
    engine::Rect inside = maze->mazePicture->boundingBox();
    EXPECT_TRUE(inside.containsPoint(maze->pill->position()));
    EXPECT_LT(std::abs(maze->pillVelocity().x), velocity.x);
}

TEST_F(PillMazeSceneTest, TwoBacteriaUnderThePillBurstInConsecutiveFramesInTheirOrder)
{
    PillMazeScene* maze = start();
    ASSERT_TRUE(maze);
    hideBacteria(*maze);
    Vec2 pill = maze->pill->position();
    // Both lower left corners under the pill: the bacteria's centres sit up and right of it.
    engine::Ref<engine::Sprite> first = maze->bacteria[2], second = maze->bacteria[4];
    for (auto& germ : {first, second}) {
        germ->stopAllActions();
        germ->setScale(1);
        germ->setPosition(pill + Vec2(germ->contentSize().width / 2, germ->contentSize().height / 2));
    }
    const int poofs = effectCount("Sounds/TummyScene/poof.wav");

    frame();
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_EQ(second->parent(), maze);
    EXPECT_EQ(maze->bacteria.size(), 5u);
    EXPECT_EQ(effectCount("Sounds/TummyScene/poof.wav"), poofs + 1);
    auto blasts = [&] {
        int n = 0;
        for (auto& child : maze->children())
            if (auto* p = dynamic_cast<engine::ParticleSystem*>(child.get());
                p && p->file() == "Particles/greenBlast.plist")
                ++n;
        return n;
    };
    EXPECT_EQ(blasts(), 1);

    frame();
    EXPECT_EQ(second->parent(), nullptr);
    EXPECT_EQ(maze->bacteria.size(), 4u);
    EXPECT_EQ(effectCount("Sounds/TummyScene/poof.wav"), poofs + 2);
    EXPECT_EQ(blasts(), 2);
}

TEST_F(PillMazeSceneTest, SucceedsOnceOnTheFrameAfterTheLastBurstWhileThePillStillMoves)
{
    PillMazeScene* maze = start();
    ASSERT_TRUE(maze);
    hideBacteria(*maze);
    Vec2 pill = maze->pill->position();
    for (auto& germ : maze->bacteria) {
        germ->stopAllActions();
        germ->setScale(1);
        germ->setPosition(pill + Vec2(germ->contentSize().width / 2, germ->contentSize().height / 2));
    }
    maze->pillBody->SetLinearVelocity(b2Vec2(0.5f, 0));
    for (int burst = 1; burst <= 6; ++burst) {
        frame();
        ASSERT_EQ(maze->bacteria.size(), std::size_t(6 - burst));
    }
    EXPECT_EQ(transition(), nullptr) << "the last burst's frame does not end the game yet";
    EXPECT_EQ(game().player->score, 0);

    frame();
    EXPECT_NE(incomingScreen<EndGameScene>(), nullptr);
    EXPECT_EQ(game().player->score, 1);
    EXPECT_EQ(game().patients[0]->state, PatientState::Cured);
    advance(0.5);
    EXPECT_EQ(game().player->score, 1) << "success is reported once";
}
