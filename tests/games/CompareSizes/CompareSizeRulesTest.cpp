// The compare-size rules: boards of distinct numbers, the target order, the solved test and how boards grow.
#include "games/CompareSizes/CompareSizeRules.h"
#include "games/common/GameRandom.h"

#include <gtest/gtest.h>

#include <set>

namespace {

namespace R = CompareSizeRules;

TEST(CompareSizeRulesTest, BoardsAreDistinctNumbersInRangeAndNeverMoreThanTheRangeHolds) {
    GameRandom::Seed(3);
    struct Case {
        int asked, got;
    } cases[] = {{2, 2}, {6, 6}, {30, 30}, {45, 30}, {0, 0}, {-1, 0}};
    for (const Case& c : cases) {
        for (int round = 0; round < 20; ++round) {
            const std::vector<int> nums = R::DrawNumbers(c.asked);
            ASSERT_EQ(int(nums.size()), c.got) << "asked " << c.asked;
            EXPECT_EQ(std::set<int>(nums.begin(), nums.end()).size(), nums.size());
            for (int n : nums) EXPECT_TRUE(n >= 1 && n <= 30) << n;
        }
    }
    // Drawn at random: a two-tile board is not always the same pair in the same order.
    std::set<std::vector<int>> seen;
    for (int i = 0; i < 20; ++i) seen.insert(R::DrawNumbers(2));
    EXPECT_GT(seen.size(), 10u);
}

TEST(CompareSizeRulesTest, TargetIsDescendingAndOnlyAFullMatchSolves) {
    EXPECT_EQ(R::Descending({3, 17, 9}), (std::vector<int>{17, 9, 3}));
    const std::vector<int> target{17, 9, 3};
    struct Case {
        std::vector<int> slots;
        bool solved;
    } cases[] = {
        {{17, 9, 3}, true},
        {{17, 3, 9}, false},
        {{17, 9, 0}, false},    // a slot still empty
        {{17, 9}, false},       // fewer slots than numbers
        {{17, 9, 3, 0}, true},  // a slot left over from a larger container does not count
        {{0, 0, 0}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(R::Solved(c.slots, target), c.solved) << ::testing::PrintToString(c.slots);
    EXPECT_FALSE(R::Solved({}, {}));
}

TEST(CompareSizeRulesTest, SlotsShrinkAboveFiveTiles) {
    EXPECT_EQ(R::SlotSize(2), lt::Vec2(276, 286));
    EXPECT_EQ(R::SlotSize(5), lt::Vec2(276, 286));
    EXPECT_EQ(R::SlotSize(6), lt::Vec2(244, 254));
}

TEST(CompareSizeRulesTest, BoardsGrowToTheMaximumWhileTheTimeFallsToFifteen) {
    // From the defaults: the first level-up after the 4th solved board, then after every 5th.
    R::Progress p{2, 1, 30};
    std::vector<int> counts, waits;
    for (int board = 1; board <= 45; ++board) {
        p = R::NextBoard(p, 5, 2, 6);
        counts.push_back(p.numCount);
        waits.push_back(p.waitTime);
    }
    EXPECT_EQ(counts[2], 2);
    EXPECT_EQ(counts[3], 3); // after board 4
    EXPECT_EQ(waits[3], 28);
    EXPECT_EQ(counts[7], 3);
    EXPECT_EQ(counts[8], 4); // after board 9
    EXPECT_EQ(counts[44], 6);
    EXPECT_EQ(waits[44], 15);
    EXPECT_EQ(waits[33], 16); // 30 − 2 × 7 after the 7th level-up (board 34)
    EXPECT_EQ(waits[38], 15); // held at 15 from the 8th
    // A maximum beyond the numbers there are stops at 30 tiles.
    R::Progress big{29, 4, 30};
    EXPECT_EQ(R::NextBoard(big, 5, 2, 99).numCount, 30);
    big.numCount = 30;
    big.levelTimes = 4;
    EXPECT_EQ(R::NextBoard(big, 5, 2, 99).numCount, 30);
}

} // namespace
