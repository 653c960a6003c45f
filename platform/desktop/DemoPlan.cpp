/*
 * Decides at the start of each treatment whether to win it, then tallies the outcome by comparing
 * the score before and after.
 */
#include "DemoPlan.h"

#include "engine/Random.h"

bool DemoPlan::begin(const std::string& treatment, int score, float gameSeconds)
{
    treatment_ = treatment;
    scoreAtStart_ = score;
    underWay_ = true;
    ++tally_.treatments;
    if (!won(treatment)) return true;
    // Counted from zero until the first game over; from 2400 seconds on the loss is certain and no
    // random number is drawn.
    if (gameSeconds - lastGameOverSeconds_ >= lossPlanSeconds) return false;
    return engine::random01() < winChance;
}

void DemoPlan::resultShown(int score)
{
    if (!underWay_) return;
    underWay_ = false;
    if (score == scoreAtStart_ + 1) {
        ++tally_.wins;
        ++tally_.winsByTreatment[treatment_];
    } else {
        ++tally_.losses;
    }
}

void DemoPlan::gameOver(float gameSeconds)
{
    ++tally_.gameOvers;
    lastGameOverSeconds_ = gameSeconds;
}

bool DemoPlan::won(const std::string& treatment) const { return tally_.winsByTreatment.count(treatment) > 0; }
