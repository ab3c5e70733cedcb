/*
 * Answers the game's rule questions from plain arguments and the constants in FuseComGameConfig,
 * keeping no state, so calls may come in any order.
 */
#include "games/FuseCompound/FuseComRules.h"

#include "games/common/GameColors.h"

namespace CompoundBigWatermelon::FuseComRules {

using Cfg = FuseComGameConfig;

lt::Color Tint(FuseComFruitSeriesType kind) { return GameColors::Alternate(int(kind)); }

std::optional<FuseComFruitSeriesType> Next(FuseComFruitSeriesType kind) {
    // The last kind, kFruitKinds - 1, has no successor, and a value below zero is refused too.
    if (int(kind) < 0 || int(kind) + 1 >= kFruitKinds) return std::nullopt;
    return FuseComFruitSeriesType(int(kind) + 1);
}

int MergeScore(FuseComFruitSeriesType kind) { return Cfg::COMPOUND_FRUIT_BASE_SCORE * int(kind); }

bool ReceiverMerges(lt::Vec2 receiver, lt::Vec2 other) {
    // For two fruits at different positions exactly one order of arguments gives true: (1, 2)
    // against (1, 1) merges, the reverse does not.
    return other.y < receiver.y || (other.y == receiver.y && other.x < receiver.x);
}

float ClampX(float x, float r, float leftLimit, float rightLimit) {
    if (x - r < leftLimit) x = leftLimit + r;
    // Runs last, so the right limit wins when the fruit is wider than the gap.
    if (x + r > rightLimit) x = rightLimit - r;
    return x;
}

bool InsideBorders(float x, float leftX, float rightX) { return leftX < x && x < rightX; }

float WarningDistance(float lineY, float fruitY, float radius) { return lineY - (fruitY + radius); }

bool Warns(float distance) { return distance < Cfg::GAME_OVER_WARNING_LINE_FuseTANCE; }

bool Over(float distance) { return distance <= 0; }

int CoinsEarned(int score) { return score > 0 ? score / Cfg::SCORE_PER_COIN : 0; }

bool CanBuyTime(int coins) { return coins >= Cfg::BUY_TIME_COST; }

} // namespace CompoundBigWatermelon::FuseComRules
