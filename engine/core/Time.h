#pragma once
// The frame loop's virtual clock. Time is kept in integer nanoseconds so that sums of frame steps never
// drift: 210 frames of 1/60 s are exactly 3.5 s.
#include <cstdint>

namespace lt {

using Nanos = std::int64_t;
constexpr Nanos kNanosPerSecond = 1'000'000'000;

constexpr Nanos secondsToNanos(double s) {
    return static_cast<Nanos>(s * 1e9 + (s >= 0 ? 0.5 : -0.5));
}
constexpr double nanosToSeconds(Nanos n) { return static_cast<double>(n) / 1e9; }

struct Time {
    float deltaTime = 0;             ///< scaled seconds of this frame (or of the fixed step inside fixedUpdate)
    float unscaledDeltaTime = 0;     ///< real seconds of this frame
    float timeScale = 1;             ///< 0 pauses scaled time
    float fixedDeltaTime = 0.02f;    ///< the fixed physics step
    int targetFrameRate = -1;        ///< frames per second of the real-time loop; -1: 60
    std::int64_t frameCount = 0;     ///< frames begun since start
    float maximumDeltaTime = 1.f / 3.f; ///< scaled time of one frame is capped so fixed steps cannot spiral

    Nanos scaledNow = 0;   ///< scaled time since start
    Nanos unscaledNow = 0; ///< unscaled (real or virtual) time since start
    Nanos fixedNow = 0;    ///< scaled time reached by fixed steps

    double time() const { return nanosToSeconds(scaledNow); }
    double unscaledTime() const { return nanosToSeconds(unscaledNow); }
    double realtimeSinceStartup() const { return nanosToSeconds(unscaledNow); }
    std::int64_t milliseconds() const { return unscaledNow / 1'000'000; }
};

} // namespace lt
