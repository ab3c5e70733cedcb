#pragma once
// Random orders of a list. Both orders are uniform over all permutations and finish for any input, equal
// elements included. Without a generator argument they draw from one process-wide generator that tests
// (or a replay) can seed.
#include <cstdint>
#include <random>
#include <vector>

#include "app/utility/UtilityTool.h"

class UtilityTool::StashUtility {
public:
    StashUtility() = delete;

    /// The process-wide generator used by the overloads without one; main thread only.
    static std::mt19937& Generator();
    /// Restarts the process-wide generator from `seed`.
    static void Seed(std::uint32_t seed);

    /// Moves every element of `ts` into a new list in random order; `ts` is left empty.
    template <typename T>
    static std::vector<T> RandomSortA(std::vector<T>& ts, std::mt19937& rng) {
        std::vector<T> result;
        result.reserve(ts.size());
        // Draw a remaining element, move it out, and close the gap with the last one: O(n), and since drawn
        // elements leave `ts`, equal elements never need to be told apart.
        while (!ts.empty()) {
            std::uniform_int_distribution<std::size_t> pick(0, ts.size() - 1);
            const std::size_t i = pick(rng);
            result.push_back(std::move(ts[i]));
            if (i + 1 != ts.size()) ts[i] = std::move(ts.back());
            ts.pop_back();
        }
        return result;
    }
    template <typename T>
    static std::vector<T> RandomSortA(std::vector<T>& ts) {
        return RandomSortA(ts, Generator());
    }

    /// A new list holding the elements of `ts` in random order: each is inserted at a random position of the
    /// list built so far (its end included). `ts` is unchanged.
    template <typename T>
    static std::vector<T> RandomSortB(const std::vector<T>& ts, std::mt19937& rng) {
        std::vector<T> result;
        result.reserve(ts.size());
        for (const T& t : ts) {
            std::uniform_int_distribution<std::size_t> at(0, result.size());
            result.insert(result.begin() + static_cast<std::ptrdiff_t>(at(rng)), t);
        }
        return result;
    }
    template <typename T>
    static std::vector<T> RandomSortB(const std::vector<T>& ts) {
        return RandomSortB(ts, Generator());
    }
};
