#include <gtest/gtest.h>

#include "DemoPlan.h"
#include "engine/Random.h"

namespace {

// The plan behind the demo's hour: a treatment not yet won is always played to win; once
// 40 minutes have gone without a game over every treatment already won is lost, until a game
// over starts the count again; a result one point up is a cure, anything else a loss.
TEST(DemoPlanTest, WinsEachTreatmentOnceThenLosesUntilAGameOverComesWithinTheHour)
{
    engine::seedRandom(1);
    DemoPlan plan;
    EXPECT_TRUE(plan.begin("Tummy", 0, 10));
    plan.resultShown(0);
    EXPECT_TRUE(plan.begin("Tummy", 0, 60)) << "lost, so still to be won";
    plan.resultShown(1);
    EXPECT_TRUE(plan.won("Tummy"));
    EXPECT_FALSE(plan.won("Pill Maze"));

    const float lossPlan = DemoPlan::lossPlanSeconds;
    EXPECT_TRUE(plan.begin("Pill Maze", 1, lossPlan + 5)) << "never won: played to win even now";
    plan.resultShown(2);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(plan.begin("Tummy", 2, lossPlan + 100 + i)) << i;
        plan.resultShown(2);
    }
    plan.gameOver(lossPlan + 200);
    int wins = 0;
    for (int i = 0; i < 400; ++i) {
        wins += plan.begin("Tummy", 0, lossPlan + 300 + i) ? 1 : 0;
        plan.resultShown(0);
    }
    EXPECT_NEAR(wins / 400.0, DemoPlan::winChance, 0.08) << "after the game over, three in four again";

    const DemoPlan::Tally& tally = plan.tally();
    EXPECT_EQ(tally.treatments, 2 + 1 + 3 + 400);
    EXPECT_EQ(tally.wins, 2);
    EXPECT_EQ(tally.winsByTreatment.at("Tummy"), 1);
    EXPECT_EQ(tally.losses, tally.treatments - 2);
    EXPECT_EQ(tally.gameOvers, 1);
}

}  // namespace
