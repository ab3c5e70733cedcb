/*
 * Pins down what Random promises: one seed gives one sequence, integer ranges leave out their
 * upper end, and float ranges stay within both ends. The checks on spread draw thousands of values
 * from fixed seeds, so they give the same verdict on each run until the generator itself changes.
 * The last test checks that a new Harness seeds its engine's generator the same way as the one
 * before.
 */
#include "engine/core/Random.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <set>

using namespace lt;

namespace {

std::vector<std::uint64_t> draws(Random& r, int n) {
    std::vector<std::uint64_t> out;
    for (int i = 0; i < n; ++i) out.push_back(r.next());
    return out;
}

TEST(RandomTest, SameSeedRepeatsEveryKindOfDrawAndOtherSeedsDiffer) {
    // Mixes integer, float, circle, chance and shuffle draws on one generator, so a kind of draw
    // that took its numbers from elsewhere would break the comparison. The result holds 50 * 4 +
    // 20 = 220 values.
    auto run = [](std::uint64_t seed) {
        Random r(seed);
        std::vector<double> out;
        for (int i = 0; i < 50; ++i) {
            out.push_back(r.range(-5, 17));
            out.push_back(r.range(-1.5f, 2.5f));
            out.push_back(r.insideUnitCircle().x);
            out.push_back(r.chance(0.3f));
        }
        std::vector<int> order(20);
        std::iota(order.begin(), order.end(), 0);
        r.shuffle(order);
        out.insert(out.end(), order.begin(), order.end());
        return out;
    };
    EXPECT_EQ(run(42), run(42));
    EXPECT_NE(run(42), run(43));

    Random r(7);
    const auto first = draws(r, 10);
    draws(r, 100);
    r.setSeed(7);
    EXPECT_EQ(draws(r, 10), first) << "setSeed restarts the sequence";
    EXPECT_EQ(r.seed(), 7u);
}

TEST(RandomTest, IntegerRangeExcludesItsUpperEndAndReachesEveryOtherValue) {
    struct Case { int a, b; };
    // The last case starts at the smallest int, written as -2147483647 - 1 because 2147483648 does
    // not fit an int. It spans three values.
    for (Case c : {Case{0, 1}, Case{0, 4}, Case{-3, 3}, Case{10, 13}, Case{-2147483647 - 1, -2147483647 + 2}}) {
        Random r(99);
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int v = r.range(c.a, c.b);
            ASSERT_GE(v, c.a) << c.a << ".." << c.b;
            ASSERT_LT(v, c.b) << c.a << ".." << c.b;
            seen.insert(v);
        }
        EXPECT_EQ(int(seen.size()), c.b - c.a) << c.a << ".." << c.b;
    }
    Random r(1);
    const std::vector<char> list(3);
    // The bound is a std::size_t here, so a container's size can be passed without a cast.
    for (int i = 0; i < 50; ++i) EXPECT_LT(r.range(0, list.size()), 3);
    // An empty or reversed range gives its first argument back.
    EXPECT_EQ(r.range(5, 5), 5);
    EXPECT_EQ(r.range(5, 2), 5);
    // The full int span does not overflow.
    for (int i = 0; i < 100; ++i) r.range(-2147483647 - 1, 2147483647);
}

TEST(RandomTest, IntegerDrawsAreEvenlySpread) {
    Random r(2024);
    std::map<int, int> counts;
    const int n = 60000;
    for (int i = 0; i < n; ++i) ++counts[r.range(0, 6)];
    // About 10000 draws are expected for each value, with 1000 allowed either way.
    for (auto [v, k] : counts) EXPECT_NEAR(k, n / 6, n / 6 / 10) << "value " << v;
}

TEST(RandomTest, FloatRangeStaysInsideBothEndsInEitherOrder) {
    Random r(5);
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 20000; ++i) {
        const float v = r.range(0.2f, 0.5f);
        ASSERT_GE(v, 0.2f);
        ASSERT_LE(v, 0.5f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        const float w = r.range(1.f, -1.f);
        ASSERT_GE(w, -1.f);
        ASSERT_LE(w, 1.f);
        const float u = r.value();
        ASSERT_GE(u, 0.f);
        ASSERT_LE(u, 1.f);
    }
    // Staying in bounds is not enough: the draws must also come within 0.01 of both ends.
    EXPECT_LT(lo, 0.21f);
    EXPECT_GT(hi, 0.49f);
    EXPECT_EQ(r.range(3.f, 3.f), 3.f);
}

TEST(RandomTest, UnitCirclePointsFillTheDisc) {
    Random r(11);
    int inner = 0;
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
        const Vec2 p = r.insideUnitCircle();
        // The small excess over 1 allows for float rounding in the length.
        ASSERT_LE(glm::length(p), 1.0001f);
        if (glm::length(p) < 0.5f) ++inner;
    }
    // Uniform over the area: a quarter of the points lie within half the radius.
    EXPECT_NEAR(double(inner) / n, 0.25, 0.02);
}

TEST(RandomTest, ShuffleGivesEveryOrderIncludingThoseThatMoveTheLastElement) {
    Random r(3);
    std::map<std::vector<int>, int> orders;
    for (int i = 0; i < 6000; ++i) ++orders[r.shuffled(std::vector<int>{1, 2, 3})];
    // Three elements have 3! = 6 orders, about 1000 draws each. A shuffle that left the last
    // element in place would show two.
    ASSERT_EQ(orders.size(), 6u);
    for (auto& [order, k] : orders) EXPECT_NEAR(k, 1000, 150);
    std::vector<int> none;
    r.shuffle(none);
    EXPECT_TRUE(none.empty());
}

TEST(RandomTest, HarnessSeedsItsEngineSoSceneTestsRepeat) {
    std::vector<int> a, b, c;
    {
        Harness h;
        for (int i = 0; i < 20; ++i) a.push_back(h.engine().random().range(0, 1000));
    }
    {
        Harness h;
        for (int i = 0; i < 20; ++i) b.push_back(h.engine().random().range(0, 1000));
        h.seed(77);
        for (int i = 0; i < 20; ++i) c.push_back(h.engine().random().range(0, 1000));
    }
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

} // namespace
