/*
 * Turns seconds and Unix milliseconds into display text. The duration methods cut the float to
 * whole seconds, split that into parts and join them. TimeScale alone relies on shared state, the
 * ApplyTimeScale hook.
 */
#include "app/utility/TimeUtility.h"

#include <chrono>
#include <cmath>
#include <limits>

#include "app/utility/StringUtility.h"

namespace {

// The whole part of a float as an integer, saturating where it would not fit (and 0 for NaN).
std::int64_t wholePart(float t) {
    if (std::isnan(t)) return 0;
    constexpr double kMax = 9.0e18;
    const double d = std::trunc(static_cast<double>(t));
    // Casting a double beyond the int64 range is undefined, so the bounds stay below 2^63 (about
    // 9.22e18); infinities end at them too.
    return static_cast<std::int64_t>(std::fmax(-kMax, std::fmin(kMax, d)));
}

std::string twoDigits(std::int64_t part) { return (part <= 9 ? "0" : "") + std::to_string(part); }

struct MinSec {
    std::string minutes, seconds;
};

MinSec minutesSeconds(float t) {
    // 125.7 s gives 125.7 / 60 = 2.095, so "02", and 125 % 60 = 5, so "05".
    return {twoDigits(wholePart(t / 60.0f)), twoDigits(wholePart(t) % 60)};
}

struct HourMinSec {
    std::int64_t h, m, s;
};

HourMinSec hms(float t) {
    const std::int64_t whole = wholePart(t);
    // The operators run left to right: 3725 gives h = 1, then 3725 % 3600 = 125, so m = 125 / 60 =
    // 2 and s = 125 % 60 = 5.
    return {whole / 3600, whole % 3600 / 60, whole % 3600 % 60};
}

} // namespace

std::string UtilityTool::TimeUtility::TimeOfMs1(float inputTime) {
    const MinSec p = minutesSeconds(inputTime);
    return p.minutes + ":" + p.seconds;
}

std::string UtilityTool::TimeUtility::TimeOfMs2(float inputTime) {
    const MinSec p = minutesSeconds(inputTime);
    return p.minutes + "分" + p.seconds + "秒";
}

std::string UtilityTool::TimeUtility::TimeOfHms1(float inputTime) {
    const HourMinSec p = hms(inputTime);
    return StringUtility::Format("{0:00}:{1:00}:{2:00}", p.h, p.m, p.s);
}

std::string UtilityTool::TimeUtility::TimeOfHms2(float inputTime) {
    const HourMinSec p = hms(inputTime);
    return StringUtility::Format("{0:00}时:{1:00}分:{2:00}秒", p.h, p.m, p.s);
}

std::string UtilityTool::TimeUtility::TotalMilliseconds() {
    using namespace std::chrono;
    return std::to_string(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

std::string UtilityTool::TimeUtility::FromUnixTimeMilliseconds(std::int64_t timestamp) {
    using namespace std::chrono;
    // floor goes to the earlier day also before 1970: -1 ms is 1969-12-31, where a truncating
    // duration_cast would give 1970-01-01.
    const sys_days day = floor<days>(sys_time<milliseconds>(milliseconds(timestamp)));
    const year_month_day date(day);
    return StringUtility::Format("{0}年{1}月{2}日", static_cast<int>(date.year()),
                                 static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
}

void UtilityTool::TimeUtility::TimeScale(bool timeScale) {
    if (ApplyTimeScale) ApplyTimeScale(timeScale ? 0.f : 1.f);
}
