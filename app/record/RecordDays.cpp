/*
 * Converts between date text and a day number, so that date arithmetic becomes plain addition.
 * Parse and Format are the two directions, and Add and Short build on them; day 0 is 1970-01-01.
 * LocalNow writes its time stamp in a form that Parse accepts.
 */
#include "app/record/RecordDays.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace RecordDays {

namespace {
// Howard Hinnant's civil-calendar algorithms (proleptic Gregorian).
long daysFromCivil(long y, unsigned m, unsigned d) {
    // January and February count to the year before, which puts the leap day at the end of the
    // counted year.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted first: year -1 belongs to era
    // -1, not 0.
    const long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    // March 1 is day 0. The -3 wraps as unsigned, but the sum is right again: month 3 gives 0.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + long(doe) - 719468;
}

void civilFromDays(long z, long& y, unsigned& m, unsigned& d) {
    z += 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    // Month 0 is March here, so 10 and 11 are January and February, and the next line adds the
    // year back for them.
    m = mp < 10 ? mp + 3 : mp - 9;
    y = long(yoe) + era * 400 + (m <= 2);
}

bool digits(const std::string& s, std::size_t from, std::size_t count) {
    for (std::size_t i = from; i < from + count; ++i)
        if (i >= s.size() || s[i] < '0' || s[i] > '9') return false;
    return true;
}
} // namespace

// Takes "YYYY-MM-DD", alone or followed by a space and more text, which is not checked. The digit
// tests come first so that the number conversions below cannot throw.
std::optional<long> Parse(const std::string& text) {
    if (text.size() < 10 || !digits(text, 0, 4) || text[4] != '-' || !digits(text, 5, 2) || text[7] != '-' ||
        !digits(text, 8, 2) || (text.size() > 10 && text[10] != ' '))
        return std::nullopt;
    const long y = std::stol(text.substr(0, 4));
    const unsigned m = unsigned(std::stoul(text.substr(5, 2)));
    const unsigned d = unsigned(std::stoul(text.substr(8, 2)));
    if (m < 1 || m > 12 || d < 1) return std::nullopt;
    // A day past the month's end runs on into the next month: 2023-02-29 comes back as 2023-03-01,
    // and the comparison rejects it.
    const long day = daysFromCivil(y, m, d);
    long cy = 0;
    unsigned cm = 0, cd = 0;
    civilFromDays(day, cy, cm, cd);
    if (cy != y || cm != m || cd != d) return std::nullopt; // 2023-02-29 and the like
    return day;
}

std::string Format(long day) {
    long y = 0;
    unsigned m = 0, d = 0;
    civilFromDays(day, y, m, d);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04ld-%02u-%02u", y, m, d);
    return buf;
}

// Crosses month ends correctly: "2024-02-28" plus 2 gives "2024-03-01". Text that does not parse
// is returned unchanged.
std::string Add(const std::string& day, long delta) {
    const auto n = Parse(day);
    return n ? Format(*n + delta) : day;
}

// "2024-03-05" gives "3/5", without leading zeros; unreadable text gives an empty string.
std::string Short(const std::string& day) {
    const auto n = Parse(day);
    if (!n) return {};
    long y = 0;
    unsigned m = 0, d = 0;
    civilFromDays(*n, y, m, d);
    return std::to_string(m) + "/" + std::to_string(d);
}

std::string LocalNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    // Fills the caller's own struct, whereas localtime would return a buffer shared between
    // threads.
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &local);
    return buf;
}

} // namespace RecordDays
