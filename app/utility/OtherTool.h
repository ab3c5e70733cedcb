#pragma once
// App-specific helpers beside UtilityTool.
#include <string>
#include <string_view>

class OtherTool {
public:
    OtherTool() = delete;

    /// "file://" + the path: the local address of a cached file.
    static std::string GetPlatSavePath(std::string_view savePath);
    /// Same as UtilityTool::StringUtility::ToKMB.
    static std::string ToKMB(int number);
    /// Writes `v` as a log line.
    static void SendScoresMessage(std::string_view v);
};
