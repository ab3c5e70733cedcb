#pragma once
// The engine's one source of randomness for everything games draw at random (positions, colours, orders,
// delays). It is seedable: the same seed gives the same draws on every machine, because the generator
// (xoshiro256**) and the mappings to ranges are our own, not the standard library's distributions.
// `lumitrek --seed N` and lt::Harness seed it; otherwise it starts from a seed taken from the system and
// logs nothing (seed() tells which seed a run used, so a run can be replayed). Main thread only.
#include "engine/core/Math.h"

#include <concepts>
#include <cstdint>
#include <utility>
#include <vector>

namespace lt {

class Random {
public:
    /// Seeded from the system's entropy source.
    Random();
    explicit Random(std::uint64_t seed) { setSeed(seed); }

    /// Restarts the sequence from `seed`.
    void setSeed(std::uint64_t seed);
    /// The seed the current sequence started from.
    std::uint64_t seed() const { return seed_; }

    /// A uniform integer in [a, b): `b` is never drawn. Returns `a` when b <= a.
    int range(int a, int b);
    /// The same for other integer types (range(0, list.size())), taken as int.
    template <std::integral A, std::integral B>
    int range(A a, B b) {
        return range(int(a), int(b));
    }
    /// A uniform float in [a, b], both ends included (either order of a and b).
    float range(float a, float b);
    /// A uniform float in [0, 1], both ends included.
    float value();
    /// A uniform point of the disc of radius 1 around the origin.
    Vec2 insideUnitCircle();
    /// True with probability p (0 never, 1 always).
    bool chance(float p);

    /// Puts `items` into a uniformly random order (every permutation equally likely).
    template <class T>
    void shuffle(std::vector<T>& items) {
        for (std::size_t i = items.size(); i > 1; --i) {
            const std::size_t j = below(i);
            if (j != i - 1) std::swap(items[i - 1], items[j]);
        }
    }
    /// A copy of `items` in a uniformly random order.
    template <class T>
    std::vector<T> shuffled(std::vector<T> items) {
        shuffle(items);
        return items;
    }

    /// 64 uniform random bits.
    std::uint64_t next();
    /// A uniform integer in [0, n); 0 when n is 0.
    std::uint64_t below(std::uint64_t n);

private:
    std::uint64_t seed_ = 0;
    std::uint64_t s_[4] = {};
};

} // namespace lt
