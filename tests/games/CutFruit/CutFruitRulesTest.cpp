// The cut-fruit game's pure rules: what each difficulty throws and pays, how score changes land and end
// the game, the countdown label, and when points may change at all.
#include "games/CutFruit/CutFruitRules.h"

#include <gtest/gtest.h>

#include <vector>

using namespace CutFruit::Rules;

TEST(CutFruitRules, WavesPerDifficulty) {
    struct Case {
        int difficulty, fruits;
        float interval, scale;
        int cut, miss;
    };
    const Case cases[] = {
        {0, 2, 2.5f, 5, 1, -1}, {1, 3, 2.0f, 4, 2, -2}, {2, 4, 1.5f, 3, 3, -3},
        // Outside the table: no waves, the class defaults for scale and points, the penalty −(d + 1).
        {3, 0, 0, 1, 1, -4},   {-1, 0, 0, 1, 1, 0},
    };
    for (const Case& c : cases) {
        const Wave w = WaveFor(c.difficulty);
        EXPECT_EQ(w.Fruits, c.fruits) << c.difficulty;
        EXPECT_FLOAT_EQ(w.Interval, c.interval) << c.difficulty;
        EXPECT_FLOAT_EQ(w.Scale, c.scale) << c.difficulty;
        EXPECT_EQ(w.CutPoints, c.cut) << c.difficulty;
        EXPECT_EQ(w.MissPoints, c.miss) << c.difficulty;
    }
}

TEST(CutFruitRules, OnlyMissesEndTheGameAfterTenAtDifficultyZeroAndFourAtTwo) {
    for (const auto& [difficulty, misses, scores] :
         std::vector<std::tuple<int, int, std::vector<int>>>{{0, 10, {9, 8, 7, 6, 5, 4, 3, 2, 1, 0}}, {2, 4, {7, 4, 1, 0}}}) {
        int score = 10, n = 0;
        std::vector<int> seen;
        for (bool over = false; !over; ++n) {
            const ScoreChange c = ApplyScore(score, WaveFor(difficulty).MissPoints);
            score = c.Score;
            over = c.Ends;
            seen.push_back(score);
        }
        EXPECT_EQ(n, misses) << difficulty;
        EXPECT_EQ(seen, scores) << difficulty;
    }
    // Cuts add; a change that would go below 0 stops at 0 and ends the game.
    EXPECT_EQ(ApplyScore(10, 3).Score, 13);
    EXPECT_FALSE(ApplyScore(10, 3).Ends);
    EXPECT_EQ(ApplyScore(2, -3).Score, 0);
    EXPECT_TRUE(ApplyScore(2, -3).Ends);
}

TEST(CutFruitRules, CountdownLabelInMinutesAndSeconds) {
    const std::pair<int, const char*> cases[] = {{300, "05:00"}, {299, "04:59"}, {61, "01:01"}, {9, "00:09"}, {0, "00:00"}, {-2, "00:00"}};
    for (const auto& [seconds, label] : cases) EXPECT_EQ(TimeLabel(seconds), label) << seconds;
}

TEST(CutFruitRules, PointsChangeOnlyWhileAGameRuns) {
    // started, paused, over -> scores
    const std::tuple<bool, bool, bool, bool> cases[] = {
        {true, false, false, true},  {false, false, false, false}, {true, true, false, false},
        {true, false, true, false},  {true, true, true, false},
    };
    for (const auto& [started, paused, over, scores] : cases)
        EXPECT_EQ(Scores(started, paused, over), scores) << started << paused << over;
}
