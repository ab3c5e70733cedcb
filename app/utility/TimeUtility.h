#pragma once
// Durations and dates as text.
#include <cstdint>
#include <string>

#include "app/utility/UtilityTool.h"

class UtilityTool::TimeUtility {
public:
    TimeUtility() = delete;

    /// Seconds as "mm:ss"; minutes are not wrapped into hours (3725 s gives "62:05").
    static std::string TimeOfMs1(float inputTime);
    /// The same parts as "mm分ss秒".
    static std::string TimeOfMs2(float inputTime);
    /// Whole seconds as "HH:mm:ss", each part at least two digits.
    static std::string TimeOfHms1(float inputTime);
    /// The same parts as "HH时:mm分:ss秒".
    static std::string TimeOfHms2(float inputTime);
    /// Milliseconds since 1970-01-01 00:00 UTC, as decimal text.
    static std::string TotalMilliseconds();
    /// The UTC calendar date of a Unix time in milliseconds as "yyyy年M月d日".
    static std::string FromUnixTimeMilliseconds(std::int64_t timestamp);
    /// Stops scaled time (true) or runs it at normal speed (false), through ApplyTimeScale.
    static void TimeScale(bool timeScale);
    /// Where TimeScale sends the scale: the running application connects its clock here at start-up
    /// (this library knows no engine). Unset, TimeScale does nothing.
    static inline void (*ApplyTimeScale)(float scale) = nullptr;
};
