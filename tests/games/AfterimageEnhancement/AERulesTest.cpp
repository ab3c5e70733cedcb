// The afterimage drill's rules.
#include "games/AfterimageEnhancement/AERules.h"

#include <gtest/gtest.h>

namespace {

TEST(AERules, StoredGroupsWrapAndStepsRunSlotBySlotThenGroupByGroup) {
    // Round -1 of 4 wraps to 3, where a plain % would give -1, and zero groups give 0 rather than
    // a division by zero.
    const struct {
        int round, groups, want;
    } wraps[] = {{0, 4, 0}, {3, 4, 3}, {4, 4, 0}, {9, 4, 1}, {-1, 4, 3}, {5, 0, 0}};
    for (const auto& w : wraps) EXPECT_EQ(AERules::WrapRound(w.round, w.groups), w.want) << w.round << "/" << w.groups;

    // Slot 2 is the last of three, so after it round 1 of two groups wraps to slot 0 of round 0.
    const struct {
        int round, number, slots, groups;
        AERules::Step want;
    } steps[] = {{1, 0, 3, 2, {1, 1}}, {1, 2, 3, 2, {0, 0}}, {0, 2, 3, 2, {1, 0}}, {0, 0, 1, 1, {0, 0}}};
    for (const auto& s : steps) {
        const AERules::Step got = AERules::Next(s.round, s.number, s.slots, s.groups);
        EXPECT_EQ(got.round, s.want.round);
        EXPECT_EQ(got.number, s.want.number);
    }
    // The limit is inclusive.
    EXPECT_FALSE(AERules::TimeUp(119.99f));
    EXPECT_TRUE(AERules::TimeUp(120.f));
}

} // namespace
