#pragma once

#include <map>
#include <string>

/// What the demo means to do with each treatment it gives, and what came of it. Every
/// treatment is played to win until it has been won once; after `lossPlanSeconds` of game time
/// without a game over, every treatment already won is lost until the game is over. Between
/// those, about three in four are won, as the engine's seeded generator decides. So within an
/// hour of game time each mini-game is won, some are lost and a game ends, whatever the seed
/// (given that the game's patients ask for every treatment, as they do dozens of times an hour).
class DemoPlan {
public:
    static constexpr float winChance = 0.75f;
    static constexpr float lossPlanSeconds = 40 * 60;

    /// A treatment of `treatment` (its name) begins at `gameSeconds` with the player's `score`:
    /// returns whether to play its mini-game to win.
    bool begin(const std::string& treatment, int score, float gameSeconds);
    /// The result screen of the treatment under way shows `score`; a cure raised it by one.
    void resultShown(int score);
    /// The game ended (the main menu after a result screen) at `gameSeconds`.
    void gameOver(float gameSeconds);

    /// Whether a treatment is under way (begun, its result not shown yet).
    bool underWay() const { return underWay_; }
    /// Whether `treatment` was won at least once.
    bool won(const std::string& treatment) const;

    struct Tally {
        int treatments = 0;
        int wins = 0;
        int losses = 0;
        int gameOvers = 0;
        /// Cures by treatment name.
        std::map<std::string, int> winsByTreatment;
    };
    const Tally& tally() const { return tally_; }

private:
    Tally tally_;
    std::string treatment_;
    int scoreAtStart_ = 0;
    bool underWay_ = false;
    float lastGameOverSeconds_ = 0;
};
