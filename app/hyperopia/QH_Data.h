#pragma once
// One drill record (the result for one vision level of one drill) and the stored history. Strings are the
// captions the configuration screen showed; the record's level caption is its key within a drill.
#include <cstdint>
#include <string>
#include <vector>

struct QH_Data {
    std::string versionDropdown;
    std::string distanceDropdown;
    std::string planDropdown;
    std::string eyeDropdown;
    std::string eyeDistanceDropdown;
    std::int32_t textureCount = 0;
    std::int32_t trueCount = 0;
    std::int32_t falseCount = 0;
    std::string dateTime;

    bool operator==(const QH_Data&) const = default;
};

/// The stored history, newest first.
struct QH_Response {
    std::vector<QH_Data> datas;
};
