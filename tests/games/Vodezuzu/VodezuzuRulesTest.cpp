// The drag-to-target game's placement rules.
#include "games/Vodezuzu/VodezuzuRules.h"

#include "games/common/GameRandom.h"

#include <gtest/gtest.h>

namespace {

TEST(VodezuzuRules, TooCloseNeedsBothAxesNearer) {
    const lt::Vec2 apart{4, 5};
    const struct {
        lt::Vec2 a, b;
        bool close;
    } cases[] = {
        {{0, 0}, {0, 0}, true},    {{0, 0}, {3.9f, 4.9f}, true}, {{0, 0}, {4, 0}, false},
        {{0, 0}, {0, -5}, false},  {{1, 1}, {-2.5f, 5.5f}, true}, {{1, 1}, {-3, 1}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(VodezuzuRules::TooClose(c.a, c.b, apart), c.close) << c.b.x << "," << c.b.y;
}

TEST(VodezuzuRules, RandomPointsKeepTheSpriteInsideTheView) {
    GameRandom::Seed(3);
    const lt::Rect field{-4.6f, -10, 9.2f, 16}; // a band at the top left out
    const lt::Vec2 size{2.6f, 2.6f};
    for (int i = 0; i < 500; ++i) {
        const lt::Vec2 p = VodezuzuRules::RandomPoint(field, size);
        EXPECT_LE(std::abs(p.x) + size.x / 2, 4.6f + 1e-4f);
        EXPECT_GE(p.y - size.y / 2, -10 - 1e-4f);
        EXPECT_LE(p.y + size.y / 2, 6 + 1e-4f);
    }
    // A sprite wider than the field stands at its middle on that axis.
    EXPECT_EQ(VodezuzuRules::RandomPoint({-1, -10, 2, 20}, {3, 1}).x, 0.f);
}

TEST(VodezuzuRules, PlacementStandsApartAndStaysBoundedWhenItCannot) {
    GameRandom::Seed(11);
    const lt::Rect field{-4.6f, -10, 9.2f, 20};
    const lt::Vec2 t{2.6f, 2.6f}, m{1.9f, 1.9f}, apart = t + m;
    for (int i = 0; i < 200; ++i) {
        const auto [a, b] = VodezuzuRules::PlaceApart(field, t, m, apart);
        EXPECT_FALSE(VodezuzuRules::TooClose(a, b, apart));
        const lt::Vec2 w = VodezuzuRules::PointAwayFrom(b, field, t, apart);
        EXPECT_FALSE(VodezuzuRules::TooClose(w, b, apart));
    }
    // The centre is taken without a draw when it stands apart.
    EXPECT_EQ(VodezuzuRules::PointAwayFrom({0, 8}, field, t, apart), lt::Vec2(0, 0));

    // A view too small for two sprites apart: the search ends (bounded) with the best pair it saw.
    const lt::Rect tiny{-2, -2, 4, 4};
    const auto [a, b] = VodezuzuRules::PlaceApart(tiny, t, m, apart);
    EXPECT_TRUE(VodezuzuRules::TooClose(a, b, apart));
    const lt::Vec2 w = VodezuzuRules::PointAwayFrom({0, 0}, tiny, t, apart);
    EXPECT_LE(std::abs(w.x), 2.f);
}

} // namespace
