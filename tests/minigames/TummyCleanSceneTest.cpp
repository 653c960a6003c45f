#include <set>
#include <string>
#include <utility>

#include "MiniGameFixture.h"
#include "engine/ParticleSystem.h"
#include "floors/EndGameScene.h"
#include "minigames/BlueBacteria.h"
#include "minigames/TummyCleanScene.h"

namespace {
using engine::Vec2;
constexpr const char* focusSound = "Sounds/TummyScene/focus_beep.wav";
constexpr double lockOnSeconds = 0.5 + 0.2 + 0.5;
}  // namespace

class TummyCleanSceneTest : public MiniGameFixture {
protected:
    void SetUp() override
    {
        MiniGameFixture::SetUp();
        treat(0);
        engine::Ref<TummyCleanScene> made = TummyCleanScene::create();
        ASSERT_TRUE(made);
        tummy = made.get();
        run(BaseScene::sceneWith(made));
    }

    /// Puts germ `index` (of those not yet found) with its box's lower left corner at `corner`.
    void placeGerm(std::size_t index, Vec2 corner)
    {
        Bacteria& germ = *tummy->bacteria[index];
        engine::Size size = germ.containerNode()->contentSize();
        germ.position = corner + Vec2(size.width / 2, size.height / 2);
        germ.containerNode()->setPosition(germ.position);
    }
    /// Moves every germ far out of the crosshair's way.
    void hideGerms()
    {
        for (std::size_t i = 0; i < tummy->bacteria.size(); ++i) placeGerm(i, {-5000, -5000});
    }

    /// Puts a finger on the crosshair's centre, so that the crosshair follows it exactly.
    void grabCrosshair() { touchDown(*tummy->background, tummy->crosshair->position()); }
    /// One move of the grabbing finger: the crosshair's centre goes to `point`.
    void moveCrosshairTo(Vec2 point) { touchMove(*tummy->background, point); }

    TummyCleanScene* tummy = nullptr;
};

TEST_F(TummyCleanSceneTest, HidesTenGermsOnTenOfTheSixteenSpotsUnderTheDarkness)
{
    EXPECT_EQ(tummy->hidingSpots.size(), 16u - 10u);
    ASSERT_EQ(tummy->bacteria.size(), 10u);
    std::set<std::pair<long, long>> spots;
    int blue = 0;
    for (const auto& germ : tummy->bacteria) {
        spots.insert({std::lround(germ->position.x), std::lround(germ->position.y)});
        EXPECT_EQ(germ->containerNode()->parent(), tummy->background.get());
        EXPECT_LT(germ->containerNode()->zOrder(), tummy->darknessLayer->zOrder());
        if (dynamic_cast<BlueBacteria*>(germ.get())) ++blue;
    }
    EXPECT_EQ(spots.size(), 10u);
    EXPECT_EQ(tummy->darknessLayer->contentSize(), tummy->backgroundSize);

    // Each blue germ laughs once as the game starts, and one germ laughs every 5 s.
    auto laughs = [&] {
        int n = 0;
        for (const auto& e : audio().effects())
            if (e.file.rfind("Sounds/TummyScene/laugh", 0) == 0) ++n;
        return n;
    };
    EXPECT_EQ(laughs(), blue);
    advance(5.0);
    EXPECT_EQ(laughs(), blue + 1);
}

TEST_F(TummyCleanSceneTest, ADragMayStartAnywhereAndKeepsTheHoleAndCrosshairOffTheFinger)
{
    hideGerms();
    Vec2 hole = tummy->hole->position(), cross = tummy->crosshair->position();
    Vec2 finger(100, 80);
    touchDown(*tummy->background, finger);
    touchMove(*tummy->background, finger + Vec2(40, -25));
    EXPECT_EQ(tummy->hole->position(), hole + Vec2(40, -25));
    EXPECT_EQ(tummy->crosshair->position(), cross + Vec2(40, -25));
    touchUp(*tummy->background, finger + Vec2(40, -25));
    touchMove(*tummy->background, finger);
    EXPECT_EQ(tummy->crosshair->position(), cross + Vec2(40, -25)) << "a move after the lift drags nothing";
}

// The crosshair finds a germ by its box's lower left corner alone; one move finds at most one,
// the earlier made first; a found germ is never found again, even while it still bursts.
TEST_F(TummyCleanSceneTest, FindsOneGermPerMoveByItsLowerLeftCornerAndNeverTwice)
{
    hideGerms();
    Vec2 corner(500, 300);
    engine::Ref<Bacteria> first = tummy->bacteria[0], second = tummy->bacteria[1];
    placeGerm(0, corner);
    placeGerm(1, corner - Vec2(10, 10));
    engine::Size box = first->containerNode()->contentSize();
    float reach = tummy->crosshair->contentSize().width / 2;

    grabCrosshair();
    // Over the germ's middle, the corner just outside the crosshair's box.
    moveCrosshairTo(first->position + Vec2(reach - box.width / 2 + 1, 0));
    EXPECT_TRUE(tummy->crosshair->boundingBox().containsPoint(first->position));
    frame();
    EXPECT_EQ(tummy->bacteria.size(), 10u);
    EXPECT_EQ(effectCount(focusSound), 0);

    moveCrosshairTo(corner + Vec2(5, 5));
    EXPECT_EQ(tummy->currentBacterium, first);
    EXPECT_EQ(tummy->bacteria.size(), 9u);
    EXPECT_EQ(tummy->bacteria.front(), second) << "the second germ under the crosshair waits";
    frame();
    EXPECT_EQ(effectCount(focusSound), 1);
    EXPECT_FALSE(tummy->isTouchEnabled());
    EXPECT_EQ(tummy->hole->position(), first->position);
    EXPECT_EQ(tummy->crosshair->position(), first->position);

    advance(lockOnSeconds - 1.0 / 60);
    EXPECT_FALSE(first->alive);
    EXPECT_TRUE(tummy->isTouchEnabled());
    moveCrosshairTo(corner + Vec2(12, 12));
    EXPECT_EQ(tummy->currentBacterium, second);
    frame();
    EXPECT_EQ(effectCount(focusSound), 2);

    advance(lockOnSeconds);
    // The first one is still shrinking; moving over it again finds nothing.
    ASSERT_NE(first->containerNode()->numberOfRunningActions(), 0);
    moveCrosshairTo(corner + Vec2(2, 2));
    EXPECT_EQ(effectCount(focusSound), 2);
    EXPECT_EQ(tummy->bacteria.size(), 8u);
}

TEST_F(TummyCleanSceneTest, TheTummyIsCleanAfterTheTenthLockOnAndSucceedsThreeSecondsLater)
{
    hideGerms();
    grabCrosshair();
    for (int found = 1; found <= 10; ++found) {
        Vec2 corner(300.0f + 60.0f * static_cast<float>(found), 400);
        placeGerm(0, corner);
        moveCrosshairTo(corner + Vec2(3, 3));
        ASSERT_EQ(tummy->bacteria.size(), std::size_t(10 - found));
        if (found < 10) advance(lockOnSeconds);
    }
    advance(lockOnSeconds - 1.0 / 60);
    ASSERT_NE(tummy->darknessLayer, nullptr) << "still dark while the tenth lock-on runs";
    frame();
    EXPECT_EQ(tummy->darknessLayer, nullptr);
    EXPECT_EQ(effectCount("Sounds/TummyScene/candy_shimmer.wav"), 1);
    bool sparkles = false;
    for (const auto& child : tummy->background->children())
        if (auto* p = dynamic_cast<engine::ParticleSystem*>(child.get()))
            sparkles = sparkles || p->file() == "Particles/tummySparkles.plist";
    EXPECT_TRUE(sparkles);

    advance(3.0 - 1.0 / 60);
    EXPECT_EQ(transition(), nullptr);
    frame();
    EXPECT_NE(incomingScreen<EndGameScene>(), nullptr);
    EXPECT_EQ(game().patients[0]->state, PatientState::Cured);
    EXPECT_EQ(game().player->score, 1);
}
