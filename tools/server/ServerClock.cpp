#include "tools/server/ServerClock.h"

#include <chrono>

namespace lt::server {

std::int64_t ServerClock::nowMs() const {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now).count() + offsetMs_.load();
}

bool ServerClock::advance(std::int64_t ms) {
    // A thousand years ahead at most, so that the sum in nowMs() can never overflow.
    constexpr std::int64_t kMaxOffsetMs = 1000LL * 366 * 24 * 60 * 60 * 1000;
    if (ms < 0) return false;
    std::int64_t current = offsetMs_.load();
    do {
        if (ms > kMaxOffsetMs - current) return false;
    } while (!offsetMs_.compare_exchange_weak(current, current + ms));
    return true;
}

} // namespace lt::server
