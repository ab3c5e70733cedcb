#pragma once
// App-specific helpers beside UtilityTool.
#include "app/utility/Enums.h"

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

    // These act on the running application.
    /// Writes `v` as a warning log line, then shows it as a status-bar tip when the controller exists.
    static void TipWarning(const std::string& v);
    /// The login gate: when nobody is signed in, the tip and the login scene; returns whether signed in.
    static bool IsBackLoginRegist();
    /// Best score of the active scene (key: scene name + "History"), raised only by a higher score.
    static std::string HistoryScore(int newScore);
    /// Sets `savePath` to the cache path of `url` for its kind and says whether that file exists.
    static bool IsFileExists(const std::string& url, DownloadFileType fileType, std::string& savePath);
    /// Ends every running tween (the tweening engine keeps no scene object of its own here).
    static void RemoveTweenManager();
};
