#pragma once
// Calendar days of the training record as "YYYY-MM-DD" text (the device's local date), with the day
// arithmetic the parent view needs. Pure: no clock, no time zone.
#include <optional>
#include <string>

namespace RecordDays {

/// Days since 1970-01-01 of a "YYYY-MM-DD" (or longer "YYYY-MM-DD HH:MM:SS") text; nullopt when it is not
/// a real calendar date.
std::optional<long> Parse(const std::string& text);
/// The "YYYY-MM-DD" text of a day number.
std::string Format(long day);
/// `day` moved by `delta` days ("2024-03-01" - 1 = "2024-02-29"); `day` itself when it is not a date.
std::string Add(const std::string& day, long delta);
/// "M/D" for the chart's labels ("3/1"); "" when `day` is not a date.
std::string Short(const std::string& day);
/// The local time now as "YYYY-MM-DD HH:MM:SS" (the wall clock: records carry calendar dates).
std::string LocalNow();

} // namespace RecordDays
