#include <string>
#include <vector>

#include "MiniGameFixture.h"
#include "engine/Label.h"
#include "floors/EndGameScene.h"
#include "minigames/PillThrowScene.h"

namespace {
using engine::Vec2;
constexpr const char* pillPicture = "Minigames/PillThrow/pill.png";
}  // namespace

class PillThrowSceneTest : public MiniGameFixture {
protected:
    void SetUp() override
    {
        MiniGameFixture::SetUp();
        treat(0);
        engine::Ref<PillThrowScene> made = PillThrowScene::create();
        ASSERT_TRUE(made);
        throwGame = made.get();
        run(BaseScene::sceneWith(made));
        advance(0.25 - 1.0 / 60);  // with run's frame: 0.25 s of play, the first pill has grown in
    }

    /// Pills flying now: every pill picture on the background but the waiting one.
    int pillsInFlight() const
    {
        return static_cast<int>(findImages(throwGame->background.get(), pillPicture).size()) - 1;
    }

    /// A swipe that starts on the waiting pill and moves by each of `steps` in turn (background
    /// points, from the start), one move event each, then lifts.
    void swipe(const std::vector<Vec2>& steps)
    {
        const engine::Node& bg = *throwGame->background;
        Vec2 start = throwGame->pill->position();
        touchDown(bg, start);
        for (Vec2 step : steps) touchMove(bg, start + step);
        touchUp(bg, start + (steps.empty() ? Vec2() : steps.back()));
    }
    /// A straight swipe of five moves, the fifth ending at `end` from the start.
    void flick(Vec2 end) { swipe({end * 0.2f, end * 0.4f, end * 0.6f, end * 0.8f, end}); }

    /// Stops the sweep and puts the bacterium's lower left corner at `corner`.
    void holdBacterium(Vec2 corner)
    {
        throwGame->bacterium->stopAllActions();
        throwGame->bacterium->setPosition(corner);
    }
    /// Where a straight flick lands: the pill's jump ends two thirds of the height higher.
    Vec2 landingOfStraightFlick() const
    {
        engine::Size size = throwGame->backgroundSize;
        return {size.width * 0.5f, size.height * 0.2f + size.height / 1.5f};
    }
    /// Holds the bacterium centred over where straight flicks land.
    void holdBacteriumOverTheLanding()
    {
        engine::Size body = throwGame->bacterium->contentSize();
        holdBacterium(landingOfStraightFlick() - Vec2(body.width / 2, body.height / 2));
    }

    PillThrowScene* throwGame = nullptr;
};

// Only the fifth move event of a touch is looked at: it throws when it lies higher than where
// the touch began, and nothing the same touch does before or after can throw.
TEST_F(PillThrowSceneTest, OnlyTheFifthMoveOfATouchCanThrow)
{
    struct Case {
        const char* name;
        std::vector<Vec2> steps;
        int thrown;
    };
    const Case cases[] = {
        {"four moves up", {{0, 40}, {0, 80}, {0, 120}, {0, 160}}, 0},
        {"five moves up", {{0, 40}, {0, 80}, {0, 120}, {0, 160}, {0, 200}}, 1},
        {"fifth move down, then up", {{0, 40}, {0, 80}, {0, 120}, {0, 160}, {0, -10}, {0, 200}, {0, 300}}, 0},
        {"fifth move flat", {{0, 40}, {0, 80}, {0, 120}, {0, 160}, {30, 0}, {0, 200}}, 0},
        {"up at first, down at the fifth", {{0, 200}, {0, 200}, {0, 200}, {0, 200}, {0, -1}}, 0},
        {"down at first, up at the fifth", {{0, -50}, {0, -50}, {0, -50}, {0, -50}, {0, 1}}, 1},
        {"ten moves up", std::vector<Vec2>(10, Vec2(0, 100)), 1},
    };
    for (const Case& c : cases) {
        int before = pillsInFlight();
        swipe(c.steps);
        EXPECT_EQ(pillsInFlight() - before, c.thrown) << c.name;
        advance(2.1);  // every pill has landed
    }

    // A touch that does not start on the pill never holds it.
    const engine::Node& bg = *throwGame->background;
    Vec2 away = throwGame->pill->position() + Vec2(0, 150);
    touchDown(bg, away);
    for (int i = 1; i <= 5; ++i) touchMove(bg, away + Vec2(0, 40.0f * i));
    touchUp(bg, away);
    EXPECT_EQ(pillsInFlight(), 0);
}

// The flight takes 2 − dy / 100 seconds, never less than half a second.
TEST_F(PillThrowSceneTest, AHigherSwipeFliesShorterDownToHalfASecond)
{
    struct Case {
        float dy;
        double seconds;
    };
    for (Case c : {Case{50, 1.5}, Case{100, 1.0}, Case{150, 0.5}, Case{600, 0.5}}) {
        flick({0, c.dy});
        ASSERT_EQ(pillsInFlight(), 1) << "dy " << c.dy;
        advance(c.seconds - 1.0 / 60);
        EXPECT_EQ(pillsInFlight(), 1) << "dy " << c.dy << ": still in the air a frame before the end";
        advance(1.0 / 60);
        EXPECT_EQ(pillsInFlight(), 0) << "dy " << c.dy << ": landed after " << c.seconds << " s";
        advance(0.25);
    }
}

TEST_F(PillThrowSceneTest, OnlyWhereThePillLandsCounts)
{
    // Thrown far to the right, the pill's arc passes the bacterium held on its way, then lands
    // beyond it: no hit.
    engine::Size size = throwGame->backgroundSize;
    Vec2 sideways(size.width * 0.35f * 0.4f, 150);  // lands 0.4 W right of the middle
    Vec2 landing(size.width * 0.9f, landingOfStraightFlick().y);
    engine::Size body = throwGame->bacterium->contentSize();
    holdBacterium({size.width * 0.62f, landing.y - body.height * 0.5f});
    engine::Rect bacteriumBox = throwGame->bacterium->boundingBox();
    flick(sideways);
    bool overIt = false;
    for (int f = 0; f < 30; ++f) {
        frame();
        for (engine::Node* p : findImages(throwGame->background.get(), pillPicture))
            if (p != throwGame->pill.get() && p->boundingBox().intersects(bacteriumBox)) overIt = true;
    }
    EXPECT_TRUE(overIt) << "the fixture's arc should pass over the bacterium";
    EXPECT_EQ(pillsInFlight(), 0);
    EXPECT_EQ(throwGame->life, 5);
    EXPECT_EQ(throwGame->lifeLabel->string(), ": 5");

    // Landing on it hits: a life less, the angry face, the hit particles.
    holdBacteriumOverTheLanding();
    flick({0, 200});
    advance(0.5);
    EXPECT_EQ(throwGame->life, 4);
    EXPECT_EQ(throwGame->hitsNeeded, 4);
    EXPECT_EQ(throwGame->lifeLabel->string(), ": 4");
    EXPECT_EQ(throwGame->face->file(), "Minigames/PillThrow/angry.png");
    EXPECT_EQ(throwGame->bacterium->getChildByTag(PillThrowScene::hitEffectTag), throwGame->hitEffect.get());
    advance(0.7);  // three shakes of 0.2 s
    EXPECT_EQ(throwGame->face->file(), "Minigames/PillThrow/happy.png");
}

// Five hits in the last second: the knock-out stops the timer, so the game is won, once, even
// with a sixth pill landing on the tumbling bacterium.
TEST_F(PillThrowSceneTest, TheKnockOutStopsTheTimerAndWinsOnce)
{
    advance(30.0 - 0.25);
    holdBacteriumOverTheLanding();
    for (int i = 0; i < 6; ++i) {
        flick({0, 200});
        advance(0.1);
    }
    advance(0.35);  // 30.95 s: the fifth has landed, the sixth is about to
    EXPECT_TRUE(throwGame->finished);
    EXPECT_EQ(throwGame->lifeLabel->string(), ": 0");
    EXPECT_FALSE(throwGame->isScheduled("startTimer"));
    advance(0.1);
    EXPECT_EQ(throwGame->lifeLabel->string(), ": -1") << "a late pill still changes the life label";
    EXPECT_EQ(effectCount("Sounds/PillThrow/falling.wav"), 1);

    // Past 32 s the timer would have run out; the tumble takes 2.55 s from 30.9 s.
    advance(3.45 - 1.05 - 1.0 / 60);
    EXPECT_EQ(transition(), nullptr);
    advance(1.0 / 60);
    EXPECT_NE(incomingScreen<EndGameScene>(), nullptr);
    EXPECT_EQ(game().patients[0]->state, PatientState::Cured);
    EXPECT_EQ(game().player->score, 1);
    EXPECT_EQ(game().player->lives, 3);

    // No pill can be picked up after the knock-out.
    Vec2 pill = throwGame->pill->position();
    touchDown(*throwGame->background, pill);
    EXPECT_EQ(throwGame->pill->tag(), 0);
}

TEST_F(PillThrowSceneTest, TheSweepStaysAtThreeSecondsForThirtySecondsAndNeverGoesBelowTwo)
{
    engine::Size size = throwGame->backgroundSize;
    EXPECT_FLOAT_EQ(throwGame->sweepTime, 3.0f);
    advance(3.0 - 0.25);
    EXPECT_NEAR(throwGame->bacterium->position().x, size.width * 0.75f, 1e-3) << "one crossing takes 3 s";
    advance(30.0 - 3.0 - 1.0 / 60);
    EXPECT_FLOAT_EQ(throwGame->sweepTime, 3.0f);
    advance(1.0 / 60);
    EXPECT_NEAR(throwGame->sweepTime, 2.8f, 1e-5);

    const float expected[] = {2.6f, 2.4f, 2.2f, 2.0f, 2.0f, 2.0f, 2.0f};
    for (float sweep : expected) {
        throwGame->increaseMotionSpeedCallback();
        EXPECT_NEAR(throwGame->sweepTime, sweep, 1e-5);
    }
    EXPECT_GE(throwGame->sweepTime, 2.0f);
}

// The label shows 30 until the first tick, 0 after the tick at 31 s, and the time runs out at
// the tick at 32 s: a failure.
TEST_F(PillThrowSceneTest, TheTimeRunsOutAtTheTickAtThirtyTwoSeconds)
{
    EXPECT_EQ(throwGame->timerLabel->string(), "30");
    advance(1.0 - 0.25);
    EXPECT_EQ(throwGame->timerLabel->string(), "30");
    advance(1.0);
    EXPECT_EQ(throwGame->timerLabel->string(), "29");
    advance(29.0);
    EXPECT_EQ(throwGame->timerLabel->string(), "0");
    advance(1.0 - 1.0 / 60);
    EXPECT_EQ(transition(), nullptr);
    advance(1.0 / 60);
    EXPECT_NE(incomingScreen<EndGameScene>(), nullptr);
    EXPECT_EQ(game().patients[0]->state, PatientState::Lost);
    EXPECT_EQ(game().player->lives, 2);
    EXPECT_EQ(game().player->score, 0);
}
