// The merge-fruit rules as plain functions.
#include "games/FuseCompound/FuseComRules.h"

#include <gtest/gtest.h>

namespace CompoundBigWatermelon {
namespace {

using K = FuseComFruitSeriesType;
namespace R = FuseComRules;

TEST(FuseComRulesTest, KindsAlternatePureRedAndBlueAndMergeUpToTheBigWatermelon) {
    for (int k = 0; k < kFruitKinds; ++k) {
        const lt::Color c = R::Tint(K(k));
        EXPECT_EQ(c, k % 2 == 0 ? lt::Color(1, 0, 0, 1) : lt::Color(0, 0, 1, 1)) << k;
        if (k + 1 < kFruitKinds) {
            EXPECT_EQ(R::Next(K(k)), K(k + 1));
        }
    }
    EXPECT_FALSE(R::Next(K::BigWatermelon));
    EXPECT_EQ(R::MergeScore(K::Mangosteen), 0);
    EXPECT_EQ(R::MergeScore(K::Kiwi), 40);
    EXPECT_EQ(R::MergeScore(K::Watermelon), 90);
}

TEST(FuseComRulesTest, OnlyOnePartnerOfATouchingPairMerges) {
    const struct {
        lt::Vec2 receiver, other;
        bool merges;
    } cases[] = {
        {{0, 1}, {0, 0}, true},    // the other is lower
        {{0, 0}, {0, 1}, false},   // the other is higher
        {{1, 0}, {0, 0}, true},    // level, the other further left
        {{0, 0}, {1, 0}, false},   // level, the other further right
        {{0, 0}, {0, 0}, false},   // the same place: neither claims it twice
    };
    for (const auto& c : cases) {
        EXPECT_EQ(R::ReceiverMerges(c.receiver, c.other), c.merges);
        if (c.merges) {
            EXPECT_FALSE(R::ReceiverMerges(c.other, c.receiver)); // never both
        }
    }
}

TEST(FuseComRulesTest, AimingLimitsWarningLineCoinsAndPurchase) {
    // Clamp against the screen edges at -4 and 4: the left limit first, then the right.
    EXPECT_FLOAT_EQ(R::ClampX(-3.9f, 0.5f, -4, 4), -3.5f);
    EXPECT_FLOAT_EQ(R::ClampX(3.9f, 0.5f, -4, 4), 3.5f);
    EXPECT_FLOAT_EQ(R::ClampX(1.f, 0.5f, -4, 4), 1.f);
    // Strictly between the border lines.
    EXPECT_TRUE(R::InsideBorders(0, -2, 2));
    EXPECT_FALSE(R::InsideBorders(-2, -2, 2));
    EXPECT_FALSE(R::InsideBorders(2, -2, 2));
    // d = line - (y + r): warning below 1.5 strictly, the end at 0 or above the line.
    EXPECT_FLOAT_EQ(R::WarningDistance(5, 3, 0.5f), 1.5f);
    EXPECT_FALSE(R::Warns(1.5f));
    EXPECT_TRUE(R::Warns(1.49f));
    EXPECT_TRUE(R::Over(0));
    EXPECT_FALSE(R::Over(0.01f));
    EXPECT_TRUE(R::Over(-1));
    // Coins from the score on leaving; time costs 200.
    EXPECT_EQ(R::CoinsEarned(250), 2);
    EXPECT_EQ(R::CoinsEarned(99), 0);
    EXPECT_EQ(R::CoinsEarned(-5), 0);
    EXPECT_FALSE(R::CanBuyTime(199));
    EXPECT_TRUE(R::CanBuyTime(200));
}

} // namespace
} // namespace CompoundBigWatermelon
