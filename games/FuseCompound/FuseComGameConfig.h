#pragma once
// The merge-fruit game's kinds and constants.
#include <array>
#include <string_view>

namespace CompoundBigWatermelon {

/// Fruit kinds in series order; the value indexes every per-kind list.
enum class FuseComFruitSeriesType {
    Mangosteen = 0,
    Apple,
    Orange,
    Lemon,
    Kiwi,
    Tomato,
    Peach,
    Pineapple,
    Coco,
    Watermelon,
    BigWatermelon,
    SUM_COUNT,
};

inline constexpr int kFruitKinds = int(FuseComFruitSeriesType::SUM_COUNT);

/// The member names, which are also the names of the kinds' template objects.
inline constexpr std::array<std::string_view, kFruitKinds> kFruitNames{
    "Mangosteen", "Apple", "Orange", "Lemon", "Kiwi", "Tomato", "Peach", "Pineapple", "Coco", "Watermelon",
    "BigWatermelon"};

struct FuseComGameConfig {
    static constexpr float FRUIT_SCALE = 0.8f;
    static constexpr float FRUIT_SPAWN_INTERVAL_TIME = 0.5f;
    static constexpr float JUDGE_GAME_OVER_TIME_LENGHT = 3.0f;
    static constexpr float JUDGE_GAME_OVER_WARNING_TIME_LENGHT = 0.5f;
    static constexpr float GAME_OVER_WARNING_LINE_FuseTANCE = 1.5f;
    static constexpr int COMPOUND_FRUIT_BASE_SCORE = 10;
    /// Coins one purchase of time costs, and the seconds it buys.
    static constexpr int BUY_TIME_COST = 200;
    static constexpr int BUY_TIME_SECONDS = 300;
    /// Score points per coin earned when the scene is left.
    static constexpr int SCORE_PER_COIN = 100;
};

} // namespace CompoundBigWatermelon
