/*
 * Computes the game's numbers without touching the scene: a draw of distinct values, their target
 * order, the solved test and the step to the next board. BoardSize() bounds the counts, which
 * keeps both the draw and the growth within the available numbers.
 */
#include "games/CompareSizes/CompareSizeRules.h"

#include "games/common/GameRandom.h"

#include <algorithm>
#include <functional>

namespace CompareSizeRules {

// With the range 1..30, a count of 40 becomes 30 and a negative one becomes 0.
int BoardSize(int count) { return std::clamp(count, 0, kHighest - kLowest + 1); }

std::vector<int> DrawNumbers(int count) {
    const int n = BoardSize(count);
    std::vector<int> out;
    out.reserve(std::size_t(n));
    const auto has = [&](int v) { return std::find(out.begin(), out.end(), v) != out.end(); };
    // Far more draws than any board needs in practice; the cap only makes the loop provably finite.
    for (int draws = 0; int(out.size()) < n && draws < 64 * (kHighest - kLowest + 1); ++draws) {
        const int v = GameRandom::Range(kLowest, kHighest + 1);
        if (!has(v)) out.push_back(v);
    }
    // Ends before v leaves the range, because n is at most the count of distinct numbers.
    for (int v = kLowest; int(out.size()) < n; ++v)
        if (!has(v)) out.push_back(v);
    return out;
}

std::vector<int> Descending(std::vector<int> numbers) {
    std::sort(numbers.begin(), numbers.end(), std::greater<>());
    return numbers;
}

bool Solved(const std::vector<int>& slotNumbers, const std::vector<int>& target) {
    // An empty target never counts as solved, so a board without tiles cannot win by itself.
    if (target.empty() || slotNumbers.size() < target.size()) return false;
    for (std::size_t i = 0; i < target.size(); ++i)
        if (slotNumbers[i] == 0 || slotNumbers[i] != target[i]) return false;
    return true;
}

lt::Vec2 SlotSize(int count) { return count > 5 ? lt::Vec2(244, 254) : lt::Vec2(276, 286); }

Progress NextBoard(Progress p, int levelUpTimes, int numMin, int numMax) {
    p.levelTimes += 1;
    if (p.levelTimes >= levelUpTimes) {
        // Swapped limits are put in order first, since std::clamp requires lo <= hi.
        const int lo = BoardSize(std::min(numMin, numMax));
        const int hi = BoardSize(std::max(numMin, numMax));
        // With levelUpTimes 5 and limits 2 and 6, {2, 4, 30} becomes {3, 0, 28}.
        p.numCount = std::clamp(p.numCount + 1, lo, hi);
        p.levelTimes = 0;
        p.waitTime = std::clamp(p.waitTime - 2, kMinWait, kMaxWait);
    }
    return p;
}

} // namespace CompareSizeRules
