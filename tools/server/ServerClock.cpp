/*
 * Adds an atomic offset to the system clock, so one thread can advance the time while others read
 * it.
 */
#include "tools/server/ServerClock.h"

#include <chrono>

namespace lt::server {

std::int64_t ServerClock::nowMs() const {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now).count() + offsetMs_.load();
}

bool ServerClock::advance(std::int64_t ms) {
    if (ms < 0) return false;
    offsetMs_ += ms;
    return true;
}

} // namespace lt::server
