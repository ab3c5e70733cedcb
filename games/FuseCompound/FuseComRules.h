#pragma once
// The merge-fruit game's rules as plain functions (no scene needed): tint, score, which partner of a
// touching pair merges, aiming limits, the warning distance, coins and the time purchase.
#include "engine/core/Math.h"
#include "games/FuseCompound/FuseComGameConfig.h"

#include <optional>

namespace CompoundBigWatermelon::FuseComRules {

/// Pure red for even kinds, pure blue for odd ones.
lt::Color Tint(FuseComFruitSeriesType kind);
/// The kind a merge of two `kind` fruits makes; none above BigWatermelon.
std::optional<FuseComFruitSeriesType> Next(FuseComFruitSeriesType kind);
/// Points for merging two fruits of `kind`: 10 × its value.
int MergeScore(FuseComFruitSeriesType kind);
/// Of a touching pair, the receiver merges when the other fruit is lower, or level and further left.
bool ReceiverMerges(lt::Vec2 receiver, lt::Vec2 other);
/// Keeps a fruit of radius r inside the screen edges: left limit first, then right.
float ClampX(float x, float r, float leftLimit, float rightLimit);
/// Aiming and dropping need the pointer strictly between the border lines.
bool InsideBorders(float x, float leftX, float rightX);
/// The warning line's y minus the fruit's top (its y plus its radius).
float WarningDistance(float lineY, float fruitY, float radius);
/// Raises the warning: closer than 1.5 below the line (strictly).
bool Warns(float distance);
/// Counts for the end: on or above the line.
bool Over(float distance);
/// Coins earned when the scene is left: score / 100, remainder dropped; nothing for a negative score.
int CoinsEarned(int score);
/// Time can be bought with at least 200 coins.
bool CanBuyTime(int coins);

} // namespace CompoundBigWatermelon::FuseComRules
