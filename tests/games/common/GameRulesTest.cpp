// The shell's plain helpers: random bounds, the countdown, best scores, colours.
#include "app/core/App.h"
#include "engine/storage/Preferences.h"
#include "games/common/BestScore.h"
#include "games/common/GameColors.h"
#include "games/common/GameCountdown.h"
#include "games/common/GameRandom.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <set>
#include <vector>

namespace {

// The fixed seed makes the 2000 draws per range the same on each run, so the coverage check below
// can't fail by chance now and then.
TEST(GameRandomTest, IntegersExcludeTheUpperBoundFloatsStayInsideAndSeedsRepeat) {
    GameRandom::Seed(42);
    // The last row spans the whole int range; its minimum is written as -2147483647 - 1 because
    // 2147483648 doesn't fit an int literal.
    const struct {
        int a, b;
    } ranges[] = {{0, 5}, {-3, 3}, {7, 8}, {-2147483647 - 1, 2147483647}};
    for (const auto& r : ranges) {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int v = GameRandom::Range(r.a, r.b);
            ASSERT_GE(v, r.a);
            ASSERT_LT(v, r.b);
            seen.insert(v);
        }
        // The width is taken in 64 bits, since the last row's 4294967295 would overflow int. Full
        // coverage is expected just for the narrow rows, whose widths are 5, 6 and 1.
        if (std::int64_t(r.b) - r.a <= 6) {
            EXPECT_EQ(std::int64_t(seen.size()), std::int64_t(r.b) - r.a); // every value comes up
        }
    }
    EXPECT_EQ(GameRandom::Range(4, 4), 4); // empty range
    EXPECT_EQ(GameRandom::Range(5, 2), 5);
    for (int i = 0; i < 2000; ++i) {
        const float f = GameRandom::Range(-1.f, 1.f);
        ASSERT_GE(f, -1.f);
        // The float overload may return its upper bound, unlike the int one, hence LE here and LT
        // above.
        ASSERT_LE(f, 1.f);
    }
    EXPECT_EQ(GameRandom::Range(0.5f, 0.5f), 0.5f);
    const auto draw = [] {
        std::vector<std::uint32_t> v;
        for (int i = 0; i < 8; ++i) v.push_back(GameRandom::Next());
        return v;
    };
    GameRandom::Seed(9);
    const auto first = draw();
    GameRandom::Seed(9);
    EXPECT_EQ(draw(), first);
}

TEST(GameRandomTest, ShuffledKeepsEveryElementAndReachesEveryOrder) {
    GameRandom::Seed(4);
    std::set<std::vector<int>> seen;
    for (int i = 0; i < 600; ++i) {
        std::vector<int> order = GameRandom::Shuffled(std::vector<int>{0, 1, 2, 3});
        // Sorting a copy proves that nothing was lost or doubled, while the unsorted order goes
        // into the set. 600 shuffles give about 25 per possible order.
        std::vector<int> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted, (std::vector<int>{0, 1, 2, 3}));
        seen.insert(order);
    }
    EXPECT_EQ(seen.size(), 24u); // all 4! orders
    EXPECT_TRUE(GameRandom::Shuffled(std::vector<int>{}).empty());
}

TEST(GameCountdownTest, DropsASecondWhenTheAccumulatorReachesOneAndEndsOnceAtZero) {
    GameCountdown c(2);
    EXPECT_FALSE(c.Tick(0.6f));
    EXPECT_EQ(c.Seconds, 2);
    EXPECT_FALSE(c.Tick(0.5f)); // 1.1 s: one second gone, the remainder dropped with the reset
    EXPECT_EQ(c.Seconds, 1);
    EXPECT_FLOAT_EQ(c.Accumulated(), 0.f);
    EXPECT_FALSE(c.Tick(0.99f));
    EXPECT_TRUE(c.Tick(0.01f));
    EXPECT_EQ(c.Seconds, 0);
    EXPECT_FALSE(c.Tick(5.f)); // ended once, never below zero
    EXPECT_EQ(c.Seconds, 0);
    // Adding time after the end revives the countdown: Seconds is 0 before this call and Ended()
    // is false after it.
    c.Add(300);
    EXPECT_FALSE(c.Ended());
}

TEST(BestScoreTest, OnlyAStrictlyHigherScoreReplacesTheStoredBest) {
    lt::test::TempDir dir;
    auto prefs = lt::Preferences::open(dir.path() / "prefs.db");
    // App() holds a raw pointer while the local unique_ptr owns the store, so the reset at the end
    // of the test must come before prefs is destroyed.
    App().prefs = prefs.get();
    EXPECT_EQ(BestScore::Record("GameHistory", 0), 0);
    EXPECT_FALSE(prefs->hasKey("GameHistory")); // 0 is not above the default
    const struct {
        int score, best;
    } steps[] = {{12, 12}, {5, 12}, {12, 12}, {13, 13}};
    // The steps share one stored value, so their order matters: 12 is stored, 5 still returns 12,
    // an equal 12 changes nothing and 13 replaces it.
    for (const auto& s : steps) EXPECT_EQ(BestScore::Record("GameHistory", s.score), s.best) << s.score;
    EXPECT_EQ(prefs->getInt("GameHistory"), 13);
    EXPECT_EQ(BestScore::Text(13), "历史最佳：13");
    EXPECT_EQ(BestScore::Text(7, "最高分：{0}分"), "最高分：7分");
    App() = AppServices{};
}

TEST(GameColorsTest, PureColoursAlternateAndPairsAreDrawnBothWays) {
    EXPECT_EQ(GameColors::Alternate(0), lt::Color(1, 0, 0, 1));
    EXPECT_EQ(GameColors::Alternate(1), lt::Color(0, 0, 1, 1));
    EXPECT_EQ(GameColors::Green(), lt::Color(0, 1, 0, 1));
    GameRandom::Seed(3);
    std::set<bool> redFirst;
    // With a set of bool, size 2 means red came first at least once and second at least once in
    // the 64 draws.
    for (int i = 0; i < 64; ++i) {
        const auto [a, b] = GameColors::RandomPair(true);
        EXPECT_TRUE((a == GameColors::Red() && b == GameColors::Green()) || (a == GameColors::Green() && b == GameColors::Red()));
        redFirst.insert(a == GameColors::Red());
    }
    EXPECT_EQ(redFirst.size(), 2u);
}

} // namespace
