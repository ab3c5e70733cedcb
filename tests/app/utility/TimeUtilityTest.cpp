/*
 * Checks durations and dates against exact texts, and the current time against the system clock.
 */
#include "app/utility/TimeUtility.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using Time = UtilityTool::TimeUtility;

TEST(TimeUtility, Durations) {
    // 3725 = 62 * 60 + 5, and minutes do not wrap at 60 in this form.
    EXPECT_EQ(Time::TimeOfMs1(3725), "62:05");
    // Fractions of a second are dropped, so 59.9 does not reach the next minute.
    EXPECT_EQ(Time::TimeOfMs1(59.9f), "00:59");
    EXPECT_EQ(Time::TimeOfMs1(600), "10:00");
    EXPECT_EQ(Time::TimeOfMs1(0), "00:00");
    EXPECT_EQ(Time::TimeOfMs2(3725), "62分05秒");
    EXPECT_EQ(Time::TimeOfHms1(3725), "01:02:05");
    EXPECT_EQ(Time::TimeOfHms1(86399.7f), "23:59:59");
    EXPECT_EQ(Time::TimeOfHms1(360000), "100:00:00");
    EXPECT_EQ(Time::TimeOfHms2(3725), "01时:02分:05秒");
}

TEST(TimeUtility, DatesAndNow) {
    EXPECT_EQ(Time::FromUnixTimeMilliseconds(0), "1970年1月1日");
    // The expected dates are in UTC: this instant is 22:13 on the 14th there.
    EXPECT_EQ(Time::FromUnixTimeMilliseconds(1700000000000), "2023年11月14日");
    EXPECT_EQ(Time::FromUnixTimeMilliseconds(951782400000), "2000年2月29日");
    // One millisecond before the epoch belongs to the previous day, so the division must round
    // down, not towards zero.
    EXPECT_EQ(Time::FromUnixTimeMilliseconds(-1), "1969年12月31日");

    using namespace std::chrono;
    const auto now = [] { return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count(); };
    const auto before = now();
    const long long stamp = std::stoll(Time::TotalMilliseconds());
    // The stamp must lie between two readings taken around the call.
    EXPECT_GE(stamp, before);
    EXPECT_LE(stamp, now());
}

} // namespace
