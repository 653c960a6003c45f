/*
 * Runs particle systems, loaded from description files or built in code, inside a live scene and
 * checks both their state and the quads they draw. The fixture gives the director a recording
 * renderer and a running scene. A test adds systems to that scene, lets time pass with frame() or
 * advance(), then reads particle counts from the system and geometry from the batches of the last
 * frame. Changes to a node therefore show in the quads only after another frame. Expected values
 * are worked out from rate, life and speed, with tolerances where the frame steps make the result
 * inexact.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <numbers>
#include <string_view>

#include "EngineFixture.h"
#include "RecordingRenderer.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/TextureCache.h"

using namespace engine;

namespace {

// The mean of the four corners is the middle of the quad even when it is turned, so a particle's
// position can be read back whatever its spin.
Vec2 centreOf(const Quad& q)
{
    return {(q.bottomLeft.x + q.bottomRight.x + q.topLeft.x + q.topRight.x) / 4,
            (q.bottomLeft.y + q.bottomRight.y + q.topLeft.y + q.topRight.y) / 4};
}

// True if at least one line contains the part as a plain substring; with no lines at all it is
// false.
bool mentions(const std::vector<std::string>& lines, const std::string& part)
{
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

}  // namespace

class ParticleSystemTest : public testsupport::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        FileUtils::instance().setResourceDirectory(MEDIRUSH_TEST_DATA_DIR);
        auto recording = std::make_unique<testsupport::RecordingRenderer>();
        // The plain pointer has to be taken before the move below, which leaves the unique_ptr
        // empty. The director owns the renderer from then on, and the tests only look at it
        // through this pointer.
        renderer = recording.get();
        director().setRenderer(std::move(recording));
        scene = Scene::create();
        director().runWithScene(scene);
    }
    void TearDown() override
    {
        // The fixture's own reference to the scene is dropped before the engine is torn down, and
        // the recording renderer is replaced last. The renderer pointer must not be used after
        // that.
        scene.reset();
        EngineFixture::TearDown();
        director().setRenderer(nullptr);
    }

    // A system made in code: one particle a frame at most, no spread, size 4, a real texture.
    Ref<ParticleSystem> makeSystem(unsigned capacity, const std::function<void(ParticleSystem::Config&)>& edit)
    {
        Ref<ParticleSystem> system = ParticleSystem::createWithTotalParticles(capacity);
        ParticleSystem::Config config;
        config.life = 1;
        config.emissionRate = 10;
        config.startSize = config.endSize = 4;
        // The edit runs after the defaults are filled in and before the config is handed over, so
        // a test can override any of them and names only what matters to it.
        edit(config);
        system->setConfig(config);
        // Without a texture a system draws no batch, and the tests that look at quads would find
        // none.
        system->setTexture(TextureCache::instance().addImage("particles/fire.png"));
        return system;
    }
    // The quads of the last frame.
    std::vector<Quad> drawnQuads() const
    {
        std::vector<Quad> quads;
        // Joins the batches in the order they were drawn, so a test need not care whether two
        // systems shared a batch or had one each.
        for (const auto& batch : renderer->batches) quads.insert(quads.end(), batch.quads.begin(), batch.quads.end());
        return quads;
    }

    testsupport::RecordingRenderer* renderer = nullptr;
    Ref<Scene> scene;
};

TEST_F(ParticleSystemTest, EveryKeyOfTheDescriptionReachesItsSetting)
{
    Ref<ParticleSystem> system = ParticleSystem::create("particles/controlled.plist");
    ASSERT_TRUE(system);
    EXPECT_TRUE(takeLogLines().empty());
    const ParticleSystem::Config& c = system->config();
    EXPECT_EQ(system->totalParticles(), 40u);
    EXPECT_EQ(c.mode, ParticleSystem::EmitterMode::Gravity);
    EXPECT_EQ(c.positionType, ParticleSystem::PositionType::Grouped);
    EXPECT_EQ(system->position(), Vec2(100, 200));
    EXPECT_EQ(c.blend, (BlendFunc{blend::one, blend::oneMinusSrcAlpha}));
    ASSERT_NE(system->texture(), nullptr);
    EXPECT_NE(system->texture()->path().find("particles/fire.png"), std::string::npos);
    // The capacity of 40 divided by the lifespan of 2 seconds gives 20 particles a second.
    EXPECT_FLOAT_EQ(c.emissionRate, 20);  // none given: capacity / lifespan

    // Each pair holds the setting as read and the number expected from the file. The expected
    // numbers all differ, so two keys that landed in each other's setting would be noticed.
    const std::pair<float, float> values[] = {
        {c.duration, 1.5f},         {c.life, 2},
        {c.lifeVar, 0.25f},         {c.angle, 90},
        {c.angleVar, 10},           {c.sourcePositionVar.x, 3},
        {c.sourcePositionVar.y, 4}, {c.startColor.r, 0.1f},
        {c.startColor.g, 0.2f},     {c.startColor.b, 0.3f},
        {c.startColor.a, 0.4f},     {c.startColorVar.r, 0.01f},
        {c.startColorVar.a, 0.04f}, {c.endColor.r, 0.5f},
        {c.endColor.a, 0.8f},       {c.endColorVar.g, 0.06f},
        {c.endColorVar.b, 0.07f},   {c.startSize, 11},
        {c.startSizeVar, 12},       {c.endSize, 13},
        {c.endSizeVar, 14},         {c.startSpin, 15},
        {c.startSpinVar, 16},       {c.endSpin, 17},
        {c.endSpinVar, 18},         {c.gravity.x, 19},
        {c.gravity.y, -20},         {c.speed, 21},
        {c.speedVar, 22},           {c.radialAccel, 23},
        {c.radialAccelVar, 24},     {c.tangentialAccel, 25},
        {c.tangentialAccelVar, 26}, {c.startRadius, 27},
        {c.startRadiusVar, 28},     {c.endRadius, 29},
        {c.endRadiusVar, 30},       {c.rotatePerSecond, 31},
        {c.rotatePerSecondVar, 32},
    };
    // The index in the message is the position of the failing pair in the table, counted from 0
    // and row by row.
    for (std::size_t i = 0; i < std::size(values); ++i)
        EXPECT_FLOAT_EQ(values[i].first, values[i].second) << "value " << i;
}

TEST_F(ParticleSystemTest, RealWorldFilesLoadRunAndDrawAsOneBatch)
{
    struct Case {
        const char* file;
        ParticleSystem::EmitterMode mode;
        float duration;
        int textureWidth, textureHeight;
        BlendFunc drawnBlend;
    };
    // A duration of -1 means that emission does not end by itself. The blend is compared with what
    // reaches the renderer in the batch, not with the config.
    const Case cases[] = {
        {"particles/fire.plist", ParticleSystem::EmitterMode::Gravity, -1, 64, 64, {blend::one, blend::one}},
        {"particles/hyperflash.plist", ParticleSystem::EmitterMode::Radius, 0.2f, 256, 256, {blend::one, blend::one}},
        {"particles/duman-2.plist",
         ParticleSystem::EmitterMode::Gravity,
         0.2f,
         193,
         139,
         {blend::one, blend::oneMinusSrcAlpha}},
        {"particles/ex.plist", ParticleSystem::EmitterMode::Gravity, 0.5f, 64, 64, {blend::one, blend::dstAlpha}},
        // A lifespan of 0 (with a variance): as many particles as the capacity allows.
        {"particles/frosty-blood.plist", ParticleSystem::EmitterMode::Gravity, -1, 58, 58, {blend::one, blend::one}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Throws away lines left from the previous case, so that the check after loading speaks of
        // this file alone.
        takeLogLines();
        Ref<ParticleSystem> system = ParticleSystem::create(c.file);
        ASSERT_TRUE(system);
        EXPECT_TRUE(takeLogLines().empty());
        EXPECT_EQ(system->emitterMode(), c.mode);
        EXPECT_FLOAT_EQ(system->duration(), c.duration);
        ASSERT_NE(system->texture(), nullptr);
        EXPECT_EQ(system->texture()->pixelsWide(), c.textureWidth);
        EXPECT_EQ(system->texture()->pixelsHigh(), c.textureHeight);
        EXPECT_TRUE(system->isActive());
        scene->addChild(system);
        advance(0.1);
        ASSERT_GT(system->particleCount(), 0u);
        EXPECT_LE(system->particleCount(), system->totalParticles());
        ASSERT_EQ(renderer->batches.size(), 1u);
        // Every live particle has exactly one quad, and the single batch holds them all.
        EXPECT_EQ(renderer->batches[0].quads.size(), system->particleCount());
        EXPECT_EQ(renderer->batches[0].texture, system->texture());
        EXPECT_EQ(renderer->batches[0].blend, c.drawnBlend);
        // Only timed emitters are expected to stop. For a duration of 0.5 the clock reaches 0.1 +
        // 0.6 = 0.7 seconds, safely past the end.
        if (c.duration > 0) {
            advance(c.duration + 0.1);
            EXPECT_FALSE(system->isActive());
        }
        // Taken out again so that the next case finds one batch in the frame and not two.
        system->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, BrokenFilesGiveAnInertSystemAndOneLogLine)
{
    const char* const files[] = {
        "particles/none-such.plist",
        "particles/broken/not-xml.plist",
        "particles/broken/truncated.plist",
        "particles/broken/array-root.plist",
        "particles/broken/wrong-type.plist",
        "particles/broken/bad-number.plist",
        "particles/broken/no-max-particles.plist",
        "particles/broken/emitter-config.pex",
    };
    for (const char* file : files) {
        SCOPED_TRACE(file);
        // A broken file that went missing would fail too, without showing anything.
        if (std::string_view(file) != "particles/none-such.plist") {
            ASSERT_TRUE(std::filesystem::exists(std::string(MEDIRUSH_TEST_DATA_DIR) + "/" + file));
        }
        takeLogLines();
        Ref<ParticleSystem> system = ParticleSystem::create(file);
        // A file that cannot be used still gives an object, not null. It has a capacity of 0 and
        // is not active, so it can be added to a scene like any other and simply shows nothing.
        ASSERT_TRUE(system);
        std::vector<std::string> lines = takeLogLines();
        ASSERT_EQ(lines.size(), 1u);
        // The line has to name the file, or nobody could tell which of many descriptions is at
        // fault.
        EXPECT_TRUE(mentions(lines, file));
        EXPECT_EQ(system->totalParticles(), 0u);
        EXPECT_FALSE(system->isActive());
        scene->addChild(system);
        advance(0.5);
        EXPECT_EQ(system->particleCount(), 0u);
        EXPECT_TRUE(renderer->batches.empty());
        system->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, ProblemsWithAReadableFileAreLoggedAndContained)
{
    // A picture that does not decode: the system runs but draws nothing.
    Ref<ParticleSystem> noPicture = ParticleSystem::create("particles/broken/bad-embedded.plist");
    std::vector<std::string> lines = takeLogLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(mentions(lines, "bad-embedded.plist"));
    EXPECT_EQ(noPicture->texture(), nullptr);
    scene->addChild(noPicture);
    advance(0.5);
    // The missing picture stops the drawing only; particles are still emitted and counted.
    EXPECT_GT(noPicture->particleCount(), 0u);
    EXPECT_TRUE(renderer->batches.empty());

    // An absurd capacity is cut to the limit.
    Ref<ParticleSystem> huge = ParticleSystem::create("particles/broken/huge.plist");
    lines = takeLogLines();
    // The count also covers the half second run above: drawing without a picture adds no log line
    // of its own.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(mentions(lines, "huge.plist"));
    EXPECT_EQ(huge->totalParticles(), ParticleSystem::capacityLimit);
}

TEST_F(ParticleSystemTest, EmissionFollowsRateLifeCapacityAndDuration)
{
    Ref<ParticleSystem> steady = makeSystem(100, [](auto&) {});
    // At 1000 a second with a life of one second this would hold about 1000 particles, so the
    // capacity of 20 is what limits it.
    Ref<ParticleSystem> capped = makeSystem(20, [](auto& c) { c.emissionRate = 1000; });
    // Emission ends at 0.5 seconds and the last particle dies 0.25 later, so nothing is left after
    // about 0.75 of the 3 seconds.
    Ref<ParticleSystem> brief = makeSystem(100, [](auto& c) {
        c.duration = 0.5f;
        c.life = 0.25f;
    });
    scene->addChild(steady);
    scene->addChild(capped);
    scene->addChild(brief);
    advance(3);
    // Ten a second living one second each.
    EXPECT_NEAR(steady->particleCount(), 10, 1);
    EXPECT_TRUE(steady->isActive());
    EXPECT_EQ(capped->particleCount(), 20u);
    EXPECT_TRUE(capped->isFull());
    EXPECT_FALSE(brief->isActive());
    EXPECT_EQ(brief->particleCount(), 0u);
    EXPECT_EQ(brief->parent(), scene.get());  // not told to remove itself

    steady->stopSystem();
    EXPECT_FALSE(steady->isActive());
    unsigned before = steady->particleCount();
    advance(0.5);
    // About half of the particles had less than 0.5 seconds to live when emission stopped, so some
    // are gone and some remain.
    EXPECT_LT(steady->particleCount(), before);  // no new ones, the old ones dying
    EXPECT_GT(steady->particleCount(), 0u);
    // Now 1.1 seconds after the stop, longer than the one second that the youngest particle could
    // live.
    advance(0.6);
    EXPECT_EQ(steady->particleCount(), 0u);
    steady->resetSystem();
    EXPECT_TRUE(steady->isActive());
    advance(0.5);
    EXPECT_GT(steady->particleCount(), 0u);
}

TEST_F(ParticleSystemTest, AutoRemoveTakesAFinishedSystemOutOfItsParent)
{
    // Emits for 0.3 seconds and its particles live 0.5, so the last die at about 0.8. The checks
    // at 0.5 and 1.0 seconds lie on either side of that.
    Ref<ParticleSystem> blast = makeSystem(50, [](auto& c) {
        c.duration = 0.3f;
        c.life = 0.5f;
        c.emissionRate = 50;
    });
    blast->setAutoRemoveOnFinish(true);
    Ref<ParticleSystem> forever = makeSystem(50, [](auto&) {});
    forever->setAutoRemoveOnFinish(true);
    Ref<ParticleSystem> inert = ParticleSystem::create("particles/broken/not-xml.plist");
    inert->setAutoRemoveOnFinish(true);
    scene->addChild(blast);
    scene->addChild(forever);
    scene->addChild(inert);
    advance(0.5);
    EXPECT_EQ(blast->parent(), scene.get());  // stopped, but particles still out
    EXPECT_GT(blast->particleCount(), 0u);
    // An inert system has no particles and is not active, which counts as finished, so it leaves
    // its parent without ever having emitted.
    EXPECT_EQ(inert->parent(), nullptr);
    advance(0.5);
    EXPECT_EQ(blast->parent(), nullptr);
    EXPECT_EQ(forever->parent(), scene.get());
    ASSERT_EQ(scene->children().size(), 1u);
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameParticles)
{
    auto run = [&] {
        // Seeding happens inside the run, before the system exists, so both runs draw the same
        // sequence of random numbers from its start.
        seedRandom(7);
        Ref<ParticleSystem> system = makeSystem(200, [](auto& c) {
            c.emissionRate = 100;
            c.angleVar = 180;
            c.speed = 60;
            c.speedVar = 40;
            c.startSizeVar = 3;
            c.startColorVar = {0.5f, 0.5f, 0.5f, 0.5f};
            c.lifeVar = 0.5f;
        });
        scene->addChild(system);
        advance(0.5);
        std::vector<Quad> quads = drawnQuads();
        // If the first system stayed in the scene, its quads would be mixed into those of the
        // second run.
        system->removeFromParent();
        return quads;
    };
    std::vector<Quad> first = run(), second = run();
    // About 50 particles are expected from 100 a second over half a second. This guard keeps the
    // comparison below from passing on empty or nearly empty lists.
    ASSERT_GT(first.size(), 20u);
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(centreOf(first[i]), centreOf(second[i]));
        EXPECT_EQ(first[i].topLeft.color, second[i].topLeft.color);
    }
}

TEST_F(ParticleSystemTest, PositionTypeDecidesWhatParticlesFollow)
{
    struct Case {
        ParticleSystem::PositionType type;
        Vec2 afterEmitterMoves, afterParentMoves;  // the particle's world position
    };
    // The particle starts at (100, 100) + (10, 20) = (110, 120). Moving the emitter by 50 in x
    // shifts only the grouped one, to 160. Moving the parent by 30 in y then carries the relative
    // and grouped ones to 150, while the free one stays. The last column is the position after
    // both moves.
    const Case cases[] = {
        {ParticleSystem::PositionType::Free, {110, 120}, {110, 120}},
        {ParticleSystem::PositionType::Relative, {110, 120}, {110, 150}},
        {ParticleSystem::PositionType::Grouped, {160, 120}, {160, 150}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Ref<Node> parent = Node::create();
        parent->setPosition(100, 100);
        // One particle that stays where it is emitted.
        Ref<ParticleSystem> system = makeSystem(1, [&](auto& config) {
            config.positionType = c.type;
            config.life = 10;
            config.emissionRate = 60;
        });
        system->setPosition(10, 20);
        parent->addChild(system);
        scene->addChild(parent);
        advance(0.1);
        ASSERT_EQ(drawnQuads().size(), 1u);
        EXPECT_EQ(centreOf(drawnQuads()[0]), Vec2(110, 120));
        system->setPosition(60, 20);
        // The recorded quads belong to the last frame, so the move is seen only once another has
        // been drawn.
        frame();
        EXPECT_EQ(centreOf(drawnQuads()[0]), c.afterEmitterMoves);
        parent->setPosition(100, 130);
        frame();
        EXPECT_EQ(centreOf(drawnQuads()[0]), c.afterParentMoves);
        parent->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, GravityAndRadiusModesMoveParticlesAsConfigured)
{
    Ref<ParticleSystem> falling = makeSystem(1, [](auto& c) {
        c.life = 5;
        c.emissionRate = 60;
        c.gravity = {0, -100};
    });
    Ref<ParticleSystem> circling = makeSystem(1, [](auto& c) {
        c.mode = ParticleSystem::EmitterMode::Radius;
        c.life = 5;
        c.emissionRate = 60;
        c.startRadius = c.endRadius = 50;
        c.rotatePerSecond = 90;
    });
    falling->setPosition(300, 400);
    circling->setPosition(600, 400);
    scene->addChild(falling);
    scene->addChild(circling);
    advance(1.0);
    std::vector<Quad> quads = drawnQuads();
    // The falling system was added first, so its quad is quads[0] and the circling one's is
    // quads[1].
    ASSERT_EQ(quads.size(), 2u);
    // From rest, one second of 100 points/s² falls about 50 points.
    Vec2 fall = centreOf(quads[0]) - Vec2(300, 400);
    EXPECT_NEAR(fall.x, 0, 1e-3);
    // Half of 100 times one second squared is 50. The margin of 3 allows for the particle being
    // emitted a little after the start and for movement in frame steps.
    EXPECT_NEAR(fall.y, -50, 3);
    // A quarter turn at constant radius: from the right of the emitter to above it.
    Vec2 around = centreOf(quads[1]) - Vec2(600, 400);
    EXPECT_NEAR(around.length(), 50, 0.5f);
    EXPECT_NEAR(std::atan2(around.y, around.x) * 180 / std::numbers::pi, 90, 3);
}

TEST_F(ParticleSystemTest, ColourSizeAndSpinChangeOverALife)
{
    Ref<ParticleSystem> system = makeSystem(1, [](auto& c) {
        c.life = 1;
        c.emissionRate = 60;
        c.startColor = {1, 0, 0, 1};
        c.endColor = {0, 0, 1, 0};
        c.startSize = 10;
        c.endSize = 30;
        c.startSpin = 0;
        c.endSpin = 90;
    });
    system->setPosition(200, 200);
    scene->addChild(system);
    frame();
    frame();  // emitted on this frame
    // Half of the life of one second, so every value that changes should be midway between its
    // start and its end.
    advance(0.5);
    std::vector<Quad> quads = drawnQuads();
    ASSERT_EQ(quads.size(), 1u);
    const Quad& q = quads[0];
    // Half-way: half red, half blue, half transparent, premultiplied.
    EXPECT_NEAR(q.topLeft.color.a, 128, 5);
    // Red has gone from 1 to 0.5 and is multiplied by the alpha of 0.5, giving 0.25 of 255, or
    // about 64. Blue reaches the same value from the other side.
    EXPECT_NEAR(q.topLeft.color.r, 64, 5);
    EXPECT_NEAR(q.topLeft.color.b, 64, 5);
    EXPECT_EQ(q.topLeft.color.g, 0);
    // The bottom edge serves for two checks: its length is the particle's size, midway between 10
    // and 30, and its direction is the spin.
    Vec2 edge = Vec2(q.bottomRight.x, q.bottomRight.y) - Vec2(q.bottomLeft.x, q.bottomLeft.y);
    EXPECT_NEAR(edge.length(), 20, 0.7f);
    // 45 degrees clockwise.
    EXPECT_NEAR(std::atan2(edge.y, edge.x) * 180 / std::numbers::pi, -45, 2);
}

// Under a parent that is stretched and turned, each corner of a particle's quad is the parent's
// transform of that corner, for a turned particle as for an upright one.
TEST_F(ParticleSystemTest, QuadsFollowAStretchedAndTurnedParent)
{
    for (float spin : {0.0f, 30.0f}) {
        SCOPED_TRACE(spin);
        Ref<Node> parent = Node::create();
        parent->setPosition(300, 200);
        // Unequal scales matter here: under them a turned square is no longer a rectangle, so each
        // corner has to be transformed by itself and not derived from a centre, a size and an
        // angle.
        parent->setScaleX(2);
        parent->setScaleY(0.5f);
        parent->setRotation(90);  // clockwise
        Ref<ParticleSystem> system = makeSystem(1, [&](auto& config) {
            config.positionType = ParticleSystem::PositionType::Grouped;
            config.life = 10;
            config.emissionRate = 60;
            config.startSize = config.endSize = 10;
            config.startSpin = config.endSpin = spin;
        });
        system->setPosition(10, 0);
        parent->addChild(system);
        scene->addChild(parent);
        advance(0.1);
        std::vector<Quad> quads = drawnQuads();
        ASSERT_EQ(quads.size(), 1u);
        const Quad& q = quads[0];
        const AffineTransform toWorld = system->nodeToWorldTransform();
        // Spin counts clockwise while the sine and cosine below turn counter-clockwise, hence the
        // minus sign.
        const float radians = -spin * std::numbers::pi_v<float> / 180;
        // Turns a corner about the particle's centre first and then takes it to world space. The
        // particle sits at the system's origin, so a size of 10 gives offsets of 5. With a spin of
        // 30 the corner (5, 5) becomes about (6.83, 1.83) before the transform.
        auto expected = [&](float x, float y) {
            return toWorld.apply(
                {x * std::cos(radians) - y * std::sin(radians), x * std::sin(radians) + y * std::cos(radians)});
        };
        const std::pair<const Vertex*, Vec2> corners[] = {
            {&q.bottomLeft, expected(-5, -5)},
            {&q.bottomRight, expected(5, -5)},
            {&q.topLeft, expected(-5, 5)},
            {&q.topRight, expected(5, 5)},
        };
        for (const auto& [vertex, at] : corners) {
            EXPECT_NEAR(vertex->x, at.x, 1e-3f);
            EXPECT_NEAR(vertex->y, at.y, 1e-3f);
        }
        parent->removeFromParent();
    }
}
