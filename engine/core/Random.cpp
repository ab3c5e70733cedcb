/*
 * Produces the engine's random bits from four 64-bit state words and maps them to integers,
 * floats, points and yes/no draws. A seed fills the state, next() advances it, and below() turns
 * its output into an unbiased range that the other draws build on. The number of draws consumed is
 * part of a replayable sequence, so an extra or dropped call shifts every later result.
 */
#include "engine/core/Random.h"

#include <cmath>
#include <random>

namespace lt {
namespace {

std::uint64_t splitmix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

// 2^24 steps between 0 and 1 inclusive: every step is exact in a float.
constexpr std::uint64_t kUnitSteps = 1ull << 24;

} // namespace

Random::Random() {
    std::random_device rd;
    setSeed((std::uint64_t(rd()) << 32) ^ rd());
}

// Splitmix gives different outputs for the four successive counters, so the words can't all be
// zero, a state next() would never leave.
void Random::setSeed(std::uint64_t seed) {
    seed_ = seed;
    std::uint64_t x = seed;
    for (auto& s : s_) s = splitmix(x);
}

std::uint64_t Random::next() {
    const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

std::uint64_t Random::below(std::uint64_t n) {
    if (n == 0) return 0;
    // Rejection keeps every value equally likely: draws in the incomplete top block are thrown away.
    const std::uint64_t limit = ~std::uint64_t(0) - (~std::uint64_t(0) % n);
    std::uint64_t r;
    do r = next();
    while (r >= limit);
    return r % n;
}

int Random::range(int a, int b) {
    if (b <= a) return a;
    // Widened to 64 bits first: from -2147483648 to 2147483647 the span is 4294967295, which
    // overflows an int.
    const std::uint64_t span = std::uint64_t(std::int64_t(b) - std::int64_t(a));
    return int(std::int64_t(a) + std::int64_t(below(span)));
}

float Random::value() { return float(double(below(kUnitSteps + 1)) / double(kUnitSteps)); }

float Random::range(float a, float b) {
    const std::uint64_t k = below(kUnitSteps + 1);
    if (k == 0) return a;
    if (k == kUnitSteps) return b;
    return float(double(a) + (double(b) - double(a)) * (double(k) / double(kUnitSteps)));
}

Vec2 Random::insideUnitCircle() {
    // Uniform over the area: radius grows with the square root of a uniform draw.
    const double angle = double(below(kUnitSteps)) / double(kUnitSteps) * 2.0 * 3.14159265358979323846;
    const double r = std::sqrt(double(below(kUnitSteps + 1)) / double(kUnitSteps));
    return {float(r * std::cos(angle)), float(r * std::sin(angle))};
}

bool Random::chance(float p) {
    // Certain outcomes return without a draw, so the sequence does not advance here.
    if (p <= 0) return false;
    if (p >= 1) return true;
    return double(below(kUnitSteps)) < double(p) * double(kUnitSteps);
}

} // namespace lt
