/*
 * Checks the two shuffles with fixed seeds, so a run can be repeated exactly. One form consumes
 * the vector it is given and the other leaves its input alone; both must return a permutation,
 * give every order an equal chance and repeat themselves after reseeding.
 */
#include "app/utility/StashUtility.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

namespace {

using Stash = UtilityTool::StashUtility;

TEST(StashUtility, BothOrdersArePermutationsAndTerminateOnEqualElements) {
    std::mt19937 rng(7);
    const std::vector<std::string> input{"a", "b", "b", "c", "b", "d"};
    // Needs its own copy: RandomSortA empties the vector passed to it, and input serves again for
    // the comparisons.
    std::vector<std::string> ts = input;
    auto a = Stash::RandomSortA(ts, rng);
    EXPECT_TRUE(ts.empty());
    EXPECT_TRUE(std::is_permutation(a.begin(), a.end(), input.begin(), input.end()));

    auto b = Stash::RandomSortB(input, rng);
    EXPECT_TRUE(std::is_permutation(b.begin(), b.end(), input.begin(), input.end()));

    std::vector<int> empty;
    EXPECT_TRUE(Stash::RandomSortA(empty, rng).empty());
    EXPECT_EQ(Stash::RandomSortB(std::vector<int>{42}, rng), std::vector<int>{42});
}

// Every order of three elements comes up about equally often: no element is pinned to a position.
TEST(StashUtility, OrdersAreUniform) {
    std::mt19937 rng(12345);
    const std::vector<int> input{1, 2, 3};
    std::map<std::vector<int>, int> seenA, seenB;
    const int runs = 6000;
    for (int i = 0; i < runs; ++i) {
        std::vector<int> ts = input;
        ++seenA[Stash::RandomSortA(ts, rng)];
        ++seenB[Stash::RandomSortB(input, rng)];
    }
    for (const auto* seen : {&seenA, &seenB}) {
        ASSERT_EQ(seen->size(), 6u);
        for (const auto& [order, count] : *seen) {
            // 6000 runs over 3! = 6 orders make 1000 expected for each. The standard deviation is
            // about 29, so a margin of 150 is roughly five deviations.
            EXPECT_GT(count, runs / 6 - 150);
            EXPECT_LT(count, runs / 6 + 150);
        }
    }
}

TEST(StashUtility, ProcessGeneratorIsSeedable) {
    const std::vector<int> input{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    Stash::Seed(99);
    std::vector<int> ts = input;
    const auto first = Stash::RandomSortA(ts);
    const auto firstB = Stash::RandomSortB(input);
    Stash::Seed(99);
    // The first call emptied ts, so it is refilled. A runs before B again because the order of
    // draws decides both results.
    ts = input;
    EXPECT_EQ(Stash::RandomSortA(ts), first);
    EXPECT_EQ(Stash::RandomSortB(input), firstB);
}

} // namespace
