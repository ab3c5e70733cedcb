// The whack-a-mole rules: the map bonus, skins and indices held in range, and the score after a tap.
#include "games/WhackMole/WhackMoleRules.h"

#include <gtest/gtest.h>

namespace {

namespace R = WhackMoleRules;

TEST(WhackMoleRulesTest, BonusSkinAndIndicesStayInRange) {
    const int bonus[][2] = {{0, 3}, {1, 4}, {2, 5}, {3, 7}, {4, 1}, {-1, 1}, {99, 1}};
    for (auto [level, b] : bonus) EXPECT_EQ(R::LevelBonus(level), b) << level;
    // A skin outside 0 to 3 falls back to 0, not to the nearest one: 4 gives 0, not 3.
    const int skin[][2] = {{0, 0}, {3, 3}, {4, 0}, {-2, 0}};
    for (auto [value, set] : skin) EXPECT_EQ(R::SkinSet(value), set) << value;
    // Each row is index, count, result. An index past the end becomes the last one, and a count of
    // 0 still gives 0, so the result is no valid index into an empty list.
    const int clamp[][3] = {{2, 3, 2}, {3, 3, 2}, {-1, 3, 0}, {5, 0, 0}};
    for (auto [i, n, want] : clamp) EXPECT_EQ(R::Clamp(i, n), want) << i << " of " << n;
    EXPECT_TRUE(R::IsGood(0));
    EXPECT_TRUE(R::IsGood(2));
    EXPECT_FALSE(R::IsGood(3));
}

TEST(WhackMoleRulesTest, TapsAddOrTakeTheBaseAndTheBonusAndZeroEnds) {
    struct Case {
        int score;
        bool good;
        int add, bonus, want;
        bool ended;
    } cases[] = {
        {100, true, 2, 7, 109, false},
        {100, false, 2, 7, 91, false},
        {5, false, 2, 7, 0, true}, // held at 0
        {9, false, 2, 7, 0, true},
        {10, false, 2, 7, 1, false},
    };
    // A tap moves the score by add plus bonus, here 9. From 9 a wrong tap lands exactly on 0,
    // which also ends the game; from 10 it leaves 1 and play goes on.
    for (const Case& c : cases) {
        const R::TapResult r = R::AfterTap(c.score, c.good, c.add, c.bonus);
        EXPECT_EQ(r.score, c.want) << c.score;
        EXPECT_EQ(r.ended, c.ended) << c.score;
    }
}

} // namespace
