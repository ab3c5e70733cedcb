#pragma once
// The games' random numbers: one seedable source, so a test (or a replay) with a fixed seed sees the same
// game. The same seed gives the same numbers on every machine and build (no library distribution inside).
#include <cstdint>
#include <utility>
#include <vector>

class GameRandom {
public:
    GameRandom() = delete;

    /// Restarts the sequence.
    static void Seed(std::uint64_t seed);
    /// A uniform integer in [a, b) (b excluded); `a` when the range is empty.
    static int Range(int a, int b);
    /// A uniform float in [a, b], both ends included.
    static float Range(float a, float b);
    /// The next raw 32 bits.
    static std::uint32_t Next();
    /// `list` in a uniformly random order (Fisher-Yates over Range), for the games' random orders of
    /// pictures; the same seed gives the same order everywhere.
    template <class T>
    static std::vector<T> Shuffled(std::vector<T> list) {
        for (int i = int(list.size()) - 1; i > 0; --i) std::swap(list[std::size_t(i)], list[std::size_t(Range(0, i + 1))]);
        return list;
    }
};
