// The matching rules: the difficulty table, the match draw and where pictures may go.
#include "games/MatchingMaster/MatchingRules.h"
#include "games/common/GameRandom.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

namespace R = MatchingRules;

// Checks the rules without a scene. The table sets how many pictures a board has and what each is
// worth, the match rule decides which draws count, and the position rule places the pictures one
// after another. The numbers here are the ones the scene tests rely on, such as 5 pictures at 1
// point for difficulty 0.
TEST(MatchingRulesTest, DifficultyTable) {
    struct Case {
        int d, pictures;
        float speed;
        int points;
        float cycle;
    } cases[] = {{0, 5, 0.1f, 1, 4}, {1, 7, 0.3f, 2, 3}, {2, 10, 0.5f, 3, 2}, {3, 5, 0.25f, 4, 1}};
    for (const Case& c : cases) {
        const R::Difficulty row = R::ForDifficulty(c.d);
        EXPECT_EQ(row.pictures, c.pictures) << c.d;
        EXPECT_FLOAT_EQ(row.backdropSpeed, c.speed) << c.d;
        EXPECT_EQ(row.points, c.points) << c.d;
        EXPECT_FLOAT_EQ(row.cycleSeconds, c.cycle) << c.d;
    }
}

TEST(MatchingRulesTest, MatchesAreTheDrawsAboveHalf) {
    struct Case {
        int n, matches;
    } cases[] = {{5, 2}, {7, 3}, {10, 4}};
    for (const Case& c : cases) {
        int m = 0;
        // Half itself is not a match: of 10 draws only 6 to 9 count, and of 5 only 3 and 4, being
        // above 2.5.
        for (int a = 0; a < c.n; ++a) m += R::IsMatch(a, c.n);
        EXPECT_EQ(m, c.matches) << c.n;
    }
}

TEST(MatchingRulesTest, PositionsKeepOffTheCrossAndApartAndGiveUpWhenFull) {
    GameRandom::Seed(5);
    for (int board = 0; board < 30; ++board) {
        std::vector<lt::Vec2> used;
        for (int i = 0; i < 10; ++i) {
            // The call itself adds each accepted position to the list, which is how later pictures
            // keep clear of it. The width of 834 gives the 417 limit below.
            const auto p = R::GetUniqueRandomPosition(984 - 150, 1000 - 150, 150, used);
            ASSERT_TRUE(p) << "board " << board << " picture " << i;
            EXPECT_GE(std::abs(p->x), 100.f);
            EXPECT_GE(std::abs(p->y), 100.f);
            EXPECT_LE(std::abs(p->x), 417.f);
            EXPECT_LE(std::abs(p->y), 417.f); // the half-width bounds both axes
        }
        for (std::size_t i = 0; i < used.size(); ++i)
            for (std::size_t j = i + 1; j < used.size(); ++j) EXPECT_GE(glm::distance(used[i], used[j]), 150.f);
    }
    // A board with no room left: no position, after a bounded number of draws, and nothing recorded.
    std::vector<lt::Vec2> used;
    // Half of 150 is 75, so no draw can reach the 100 needed to clear the cross.
    EXPECT_FALSE(R::GetUniqueRandomPosition(150, 150, 150, used));
    EXPECT_TRUE(used.empty());
    EXPECT_TRUE(R::IsPositionAlreadyGenerated({99, 300}, {}, 150));
    EXPECT_TRUE(R::IsPositionAlreadyGenerated({300, -99}, {}, 150));
    EXPECT_FALSE(R::IsPositionAlreadyGenerated({300, -300}, {{300, 300}}, 150));
    // Only 100 apart, under the 150 spacing; the pair above is 600 apart.
    EXPECT_TRUE(R::IsPositionAlreadyGenerated({300, 200}, {{300, 300}}, 150));
}

} // namespace
