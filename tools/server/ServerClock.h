#pragma once

#include <atomic>
#include <cstdint>

namespace lt::server {

// Wall-clock milliseconds since the epoch plus an offset that tests may push forward, so code
// lifetimes and the send interval can be checked without waiting in real time.
class ServerClock {
public:
    std::int64_t nowMs() const;
    // Moves the clock forward; time never runs backwards, so a negative step is refused, and so is
    // one that would take the clock more than a thousand years ahead.
    bool advance(std::int64_t ms);

private:
    std::atomic<std::int64_t> offsetMs_{0};
};

} // namespace lt::server
