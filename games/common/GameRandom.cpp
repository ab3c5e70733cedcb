#include "games/common/GameRandom.h"

#include <chrono>

namespace {

std::uint64_t& state() {
    static std::uint64_t s = std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()) | 1u;
    return s;
}

} // namespace

void GameRandom::Seed(std::uint64_t seed) { state() = seed; }

std::uint32_t GameRandom::Next() {
    // splitmix64: every seed (0 included) starts a full-period, well-mixed sequence.
    std::uint64_t z = (state() += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return std::uint32_t((z ^ (z >> 31)) >> 32);
}

int GameRandom::Range(int a, int b) {
    if (b <= a) return a;
    const std::uint64_t span = std::uint64_t(std::int64_t(b) - std::int64_t(a));
    return int(std::int64_t(a) + std::int64_t((std::uint64_t(Next()) * span) >> 32));
}

float GameRandom::Range(float a, float b) {
    // 24 bits over 2^24 - 1 steps: 0 and 1 are both reachable, so both ends are.
    const float u = float(Next() >> 8) / float((1u << 24) - 1u);
    return a + (b - a) * u;
}
