#pragma once
// The compare-size game's rules, apart from the scene: drawing a board's numbers, its target order, when it
// is solved, the slot size by board size, and how the boards grow and the time shrinks.
#include "engine/core/Math.h"

#include <vector>

namespace CompareSizeRules {

constexpr int kLowest = 1;  ///< numbers on the tiles run kLowest..kHighest
constexpr int kHighest = 30;
constexpr int kPoints = 2;  ///< a solved board
constexpr int kMinWait = 15; ///< seconds per board are held within kMinWait..kMaxWait at a level-up
constexpr int kMaxWait = 40;

/// `count` held to what the number range can give: a board never has more tiles than distinct numbers.
int BoardSize(int count);
/// BoardSize(count) distinct numbers drawn uniformly (GameRandom), in the order drawn. Repeats are drawn
/// again; after a bounded number of draws the rest is filled with the smallest unused numbers.
std::vector<int> DrawNumbers(int count);
/// The numbers from largest to smallest.
std::vector<int> Descending(std::vector<int> numbers);
/// Every slot i holds target[i] (an empty slot, 0, never matches); slots beyond the target are ignored.
bool Solved(const std::vector<int>& slotNumbers, const std::vector<int>& target);
/// Slot size for a board of `count` tiles: 244 x 254 above 5 tiles, else 276 x 286.
lt::Vec2 SlotSize(int count);

/// The board counters after a solved board.
struct Progress {
    int numCount = 2;   ///< tiles on the board
    int levelTimes = 1; ///< counter toward the next level-up
    int waitTime = 30;  ///< seconds per board
};
/// The next board: the counter grows; once it reaches `levelUpTimes` the board gains a tile (held within
/// min..max and the number range), the counter restarts at 0 and the time drops by 2 (held within 15..40).
Progress NextBoard(Progress p, int levelUpTimes, int numMin, int numMax);

} // namespace CompareSizeRules
