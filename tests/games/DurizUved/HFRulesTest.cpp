// The find-the-twin game's rules.
#include "games/DurizUved/HFRules.h"

#include <gtest/gtest.h>

namespace {

// Checks the rules as plain calls without a scene, using tables of inputs and expected results.
// Difficulties outside 0 to 3 fall back to the 2 s step without fading.
TEST(HFRules, DifficultyGivesTheFollowStepAndOnlyThreeFades) {
    const struct {
        int difficulty;
        float seconds;
        bool fades;
    } cases[] = {{0, 2, false}, {1, 1, false}, {2, 0.5f, false}, {3, 1, true}, {4, 2, false}, {-1, 2, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(HFRules::FollowSeconds(c.difficulty), c.seconds) << c.difficulty;
        EXPECT_EQ(HFRules::Fades(c.difficulty), c.fades) << c.difficulty;
    }
}

TEST(HFRules, ScoreSecondsAndTheSampleSlots) {
    EXPECT_EQ(HFRules::AfterTap(100, true), 110);
    EXPECT_EQ(HFRules::AfterTap(100, false), 90);
    EXPECT_TRUE(HFRules::Ends(0));
    EXPECT_TRUE(HFRules::Ends(-10));
    EXPECT_FALSE(HFRules::Ends(10));
    // A started second still counts as left: 0.99 s played shows 60 and 1.0 shows 59. Past the
    // limit the result goes negative, 61 giving -1.
    const struct {
        float played;
        int shown;
    } times[] = {{0, 60}, {0.01f, 60}, {0.99f, 60}, {1.0f, 59}, {59.0f, 1}, {59.99f, 1}, {60, 0}, {61, -1}};
    for (const auto& t : times) EXPECT_EQ(HFRules::SecondsShown(60, t.played), t.shown) << t.played;
    // The twin's slots are capped at eight, and smaller boards use all they have.
    EXPECT_EQ(HFRules::SampleSlots(12), 8);
    EXPECT_EQ(HFRules::SampleSlots(8), 8);
    EXPECT_EQ(HFRules::SampleSlots(5), 5);
    EXPECT_EQ(HFRules::SampleSlots(0), 0);
}

} // namespace
